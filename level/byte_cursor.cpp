#include "byte_cursor.h"

#include <cstring>
#include <limits>

void InitByteCursor(ByteCursor* cursor, std::uint32_t size, const std::uint8_t* base) {
    cursor->size = size;
    cursor->base = base;
    cursor->offset = 0;
}

int ReadBytes(void* destination, std::uint32_t n, ByteCursor* cursor) {
    if (cursor == nullptr || cursor->base == nullptr) return 0;
    if (cursor->offset > cursor->size) return 0;
    if (destination == nullptr) return 8;

    const std::uint32_t left = cursor->size - cursor->offset;
    const std::uint32_t copied = n < left ? n : left;
    if (copied > 0) std::memcpy(destination, cursor->base + cursor->offset, copied);

    // Saturate rather than wrap: a wrapped offset would make the cursor read
    // the block again from near its start.
    const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - cursor->offset;
    cursor->offset = n > room ? std::numeric_limits<std::uint32_t>::max() : cursor->offset + n;
    return 1;
}
