#pragma once
#include <memory>

namespace morva::action::obj {

class ActionObject;

// A reference to an object that some list of the world may remove and delete
// at any time. It reads null from the moment the object leaves the world
// (removed from its list, or deleted), so holders test it before each use.
// A handle of a const T only reads the object.
template <typename T>
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(T* object);  // NOLINT: a handle stands in for the pointer

    T* get() const
    {
        const auto life = life_.lock();
        return life && *life != nullptr ? static_cast<T*>(*life) : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { life_.reset(); }

private:
    std::weak_ptr<ActionObject*> life_;
};

}  // namespace morva::action::obj
