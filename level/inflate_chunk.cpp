#include "inflate_chunk.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr std::uint64_t kMostInflatedPerByte = 1032;

// A rest of the buffer up to this size is cleared in place; a larger one
// (a chunk declaring far more than its stream holds) moves the data into
// fresh zeroed memory instead, whose untouched pages cost nothing.
constexpr std::size_t kMostClearedInPlace = std::size_t{1} << 20;

struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// True when libdeflate inflated the whole stream into the buffer.
bool InflateWhole(std::span<const std::uint8_t> stream, LevelArray<std::uint8_t>& buffer, std::size_t& produced) {
    if (stream.empty()) return false;
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) return false;
    const libdeflate_result result = libdeflate_zlib_decompress(decompressor.get(), stream.data(), stream.size(),
                                                                buffer.data(), buffer.size(), &produced);
    return result == LIBDEFLATE_SUCCESS;
}

}  // namespace

std::size_t ChunkCapacity(std::uint32_t declaredSize, std::size_t streamBytes) {
    const std::uint64_t producible = std::uint64_t{streamBytes} * kMostInflatedPerByte + kMostInflatedPerByte;
    const std::uint64_t capacity = std::min<std::uint64_t>({declaredSize, producible, kMostChunkBytes});
    return static_cast<std::size_t>(capacity);
}

InflatedChunk InflateChunk(std::span<const std::uint8_t> stream, LevelArray<std::uint8_t> buffer) {
    InflatedChunk chunk;
    const std::size_t capacity = buffer.size();
    std::size_t produced = 0;
    if (InflateWhole(stream, buffer, produced)) {
        // The rest of the buffer reads as zlib leaves it: zero.
        if (capacity - produced <= kMostClearedInPlace) {
            std::memset(buffer.data() + produced, 0, capacity - produced);
        } else {
            LevelArray<std::uint8_t> zeroed(capacity);
            std::memcpy(zeroed.data(), buffer.data(), produced);
            buffer = std::move(zeroed);
        }
        chunk.data = std::move(buffer);
        chunk.produced = produced;
        chunk.zlibResult = Z_OK;
        return chunk;
    }

    // What libdeflate left in the buffer is undefined: zlib starts again
    // from zeros.
    buffer = LevelArray<std::uint8_t>();
    chunk.data = LevelArray<std::uint8_t>(capacity);
    static const std::uint8_t kNothing = 0;  // zlib reads from a non-null source
    uLongf zlibProduced = capacity;
    chunk.zlibResult = uncompress(chunk.data.data(), &zlibProduced, stream.empty() ? &kNothing : stream.data(),
                                  static_cast<uLong>(stream.size()));
    chunk.produced = zlibProduced;
    return chunk;
}
