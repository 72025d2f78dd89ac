#pragma once
#include <memory>
#include <new>
#include <utility>

namespace platform::gfx {

// A vector's allocator whose growth leaves new elements unset (default-
// initialised: nothing, for plain numbers) instead of value-initialised:
// for buffers a writer fills whole right after growing them, which would
// otherwise be cleared first, a pass more over the largest buffers a load
// makes.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <typename U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

}  // namespace platform::gfx
