#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// An allocator that leaves the elements a vector grows by as they come,
// rather than zeroing them; elements given a value are constructed as usual.
template <class T>
struct TUnfilledAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = TUnfilledAllocator<U>;
    };

    template <class U>
    void construct(U* P) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(P)) U;
    }

    template <class U, class... TArgs>
    void construct(U* P, TArgs&&... Args)
    {
        ::new (static_cast<void*>(P)) U(std::forward<TArgs>(Args)...);
    }
};

// A bitmap's pixels: sizing it for a producer that writes every pixel next
// costs no fill first.
using TPixelVector = std::vector<uint32_t, TUnfilledAllocator<uint32_t>>;

// Makes To a copy of Count pixels from From in one block move: the vector's
// own copy goes element by element with an allocator of its own.
inline void AssignPixels(TPixelVector& To, const uint32_t* From, size_t Count)
{
    To.clear();
    To.resize(Count);
    std::copy_n(From, Count, To.data());
}
