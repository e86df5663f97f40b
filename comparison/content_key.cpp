#include "comparison/content_key.h"

namespace comparison {

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t value) {
    value ^= value >> 31;
    value *= 0xBF58476D1CE4E5B9ull;
    value ^= value >> 29;
    return value;
}

}  // namespace

std::uint64_t HashBytes(const std::uint8_t* bytes, std::size_t size) {
    // Eight bytes at a time, each word mixed into the running value: fast on
    // pages of megabytes, and a collision costs only a comparison of bytes.
    std::uint64_t hash = size * kMultiplier;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, 8);
        hash = (hash ^ Mix(word)) * kMultiplier;
    }
    std::uint64_t tail = 0;
    if (at < size) std::memcpy(&tail, bytes + at, size - at);
    hash = (hash ^ Mix(tail + size)) * kMultiplier;
    return Mix(hash);
}

}  // namespace comparison
