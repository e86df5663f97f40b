#include "inflate_chunk.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr std::uint64_t kMostInflatedPerByte = 1032;

}  // namespace

std::size_t ChunkCapacity(std::uint32_t declaredSize, std::size_t streamBytes) {
    const std::uint64_t producible = std::uint64_t{streamBytes} * kMostInflatedPerByte + kMostInflatedPerByte;
    const std::uint64_t capacity = std::min<std::uint64_t>({declaredSize, producible, kMostChunkBytes});
    return static_cast<std::size_t>(capacity);
}

InflatedChunk InflateChunk(std::span<const std::uint8_t> stream, std::size_t capacity) {
    InflatedChunk chunk;
    chunk.data = LevelArray<std::uint8_t>(capacity);
    // zlib reads from a non-null source even when it is empty.
    static const std::uint8_t kNothing = 0;
    uLongf produced = capacity;
    chunk.zlibResult = uncompress(chunk.data.data(), &produced, stream.empty() ? &kNothing : stream.data(),
                                  static_cast<uLong>(stream.size()));
    chunk.produced = produced;
    return chunk;
}
