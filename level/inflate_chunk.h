#pragma once
// Inflates one zlib chunk of a level file into a buffer of its own.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "level_array.h"

struct InflatedChunk {
    // `capacity` bytes; the first `produced` are what the stream gave, the
    // rest are zero.
    LevelArray<std::uint8_t> data;
    std::size_t produced = 0;
    // zlib's result code for the whole chunk: Z_OK when the stream ended
    // within the buffer.
    int zlibResult = Z_DATA_ERROR;
};

// No level needs a chunk of more than a few tens of MiB; a stream that
// inflates past this is a decompression bomb, kept only up to here.
inline constexpr std::size_t kMostChunkBytes = std::size_t{256} << 20;

// The buffer a chunk gets: its declared size, but never more than the
// stream could produce (deflate expands at most 1032 to 1) nor more than
// kMostChunkBytes.
std::size_t ChunkCapacity(std::uint32_t declaredSize, std::size_t streamBytes);

// Inflates `stream` into `buffer` (`capacity` bytes, allocated by the
// caller with any content), which the result takes over. A whole-buffer
// inflater does the work; a stream it refuses (damaged, or longer than the
// buffer) is inflated again by zlib into zeroed memory, so that the bytes
// and the result are zlib's. (A few malformed streams that zlib refuses,
// libdeflate decodes: those read as inflated.) Throws std::bad_alloc only when zeroed memory
// cannot be had.
InflatedChunk InflateChunk(std::span<const std::uint8_t> stream, LevelArray<std::uint8_t> buffer);
