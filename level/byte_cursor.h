#pragma once
// Read cursor over a block of memory that never reads past the block's end.
#include <cstdint>

struct ByteCursor {
    std::uint32_t size;        // bytes in the block
    std::uint32_t offset;      // next byte to read; may end up beyond size
    const std::uint8_t* base;  // first byte of the block; null: no block
};

void InitByteCursor(ByteCursor* cursor, std::uint32_t size, const std::uint8_t* base);

// Copies the next n bytes to destination and moves on. Returns 1 when done,
// 0 when the cursor has no block or already lies beyond its end, 8 when
// destination is null. A read that crosses the end copies only the bytes
// inside the block (the rest of destination is left as it was) and still
// moves the offset on by n, so every later read is refused.
int ReadBytes(void* destination, std::uint32_t n, ByteCursor* cursor);
