// Storage for the polygons a vertex buffer list makes itself: objects are
// placed one after another in large blocks instead of one heap allocation
// each, since a level builds hundreds of thousands of them at once. The
// store frees its blocks; the objects in them are destroyed by their owner.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class PolygonStore {
public:
    // The next allocations of up to this many bytes in total come from one
    // block; nothing happens when the current block has the room.
    void Reserve(size_t bytes);

    // Constructs a T in the store; the caller destroys it (without freeing).
    template <class T, class... Args>
    T* Make(Args&&... args) {
        static_assert(alignof(T) <= kAlignment, "objects are placed at multiples of kAlignment");
        void* place = Allocate(RoundedSize(sizeof(T)));
        return new (place) T(std::forward<Args>(args)...);
    }

    // Frees every block; the objects in them must be destroyed already.
    void Release();

    // Bytes one object of this size takes in a block.
    static constexpr size_t RoundedSize(size_t bytes) { return (bytes + kAlignment - 1) / kAlignment * kAlignment; }

private:
    static constexpr size_t kAlignment = 8;
    static constexpr size_t kSmallestBlock = 4096;

    void* Allocate(size_t bytes);

    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::byte* next = nullptr;
    size_t left = 0;
};
