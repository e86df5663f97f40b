// Bytes compared by content: a 64-bit hash to find equal candidates fast,
// and the bytes themselves to be sure. Meshes, sound samples and pages are
// compared so, wherever they lie in their files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace comparison {

std::uint64_t HashBytes(const std::uint8_t* bytes, std::size_t size);

// A run of a level's bytes, which must live as long as the span is used.
struct ContentSpan {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::uint64_t hash = 0;

    static ContentSpan Of(const std::uint8_t* bytes, std::size_t size) {
        return ContentSpan{bytes, size, HashBytes(bytes, size)};
    }
    bool operator==(const ContentSpan& other) const {
        return hash == other.hash && size == other.size && (size == 0 || std::memcmp(bytes, other.bytes, size) == 0);
    }
};

}  // namespace comparison
