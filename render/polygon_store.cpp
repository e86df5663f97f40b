/*
 * Allocate carves space from the current block and opens a new one of at least kSmallestBlock
 * bytes when it lacks room. The unused tail of the old block is abandoned.
 */
#include "polygon_store.h"

#include <algorithm>

void PolygonStore::Reserve(size_t bytes) {
    bytes = RoundedSize(bytes);
    if (bytes <= left) return;
    blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
    next = blocks.back().get();
    left = bytes;
}

void* PolygonStore::Allocate(size_t bytes) {
    // For example, 40 bytes with 16 left opens a 4096-byte block, leaving 4056.
    if (bytes > left) Reserve(std::max(bytes, kSmallestBlock));
    void* place = next;
    next += bytes;
    left -= bytes;
    return place;
}

void PolygonStore::Release() {
    blocks.clear();
    next = nullptr;
    left = 0;
}
