#pragma once
#include "classlib/manager/GlobalObject.h"

#include <atomic>

namespace kolt::manager {

// The one-instance pattern every library singleton follows: made and
// registered on first use, deleted and forgotten by release. A singleton
// used after its release is made again.
template <typename T>
class GlobalSingleton : public GlobalObject {
public:
    static T* getInstance()
    {
        GlobalSingleton* existing = instance_.load(std::memory_order_acquire);
        if (existing == nullptr) {
            existing = new T();
            instance_.store(existing, std::memory_order_release);
        }
        return static_cast<T*>(existing);
    }

    static bool exists() { return instance_.load(std::memory_order_acquire) != nullptr; }

    // The destructor forgets the instance.
    void release() override { delete static_cast<T*>(this); }

protected:
    GlobalSingleton() = default;
    ~GlobalSingleton() override
    {
        GlobalSingleton* expected = this;
        instance_.compare_exchange_strong(expected, nullptr);
    }

private:
    static inline std::atomic<GlobalSingleton*> instance_{nullptr};
};

}  // namespace kolt::manager
