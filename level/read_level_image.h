#pragma once
// The reader's core, shared by LoadLevelBytes and LoadLevelFile: a .tr4
// file image already in memory becomes the level record.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "problem_list.h"
#include "mapped_bytes.h"
#include "read_result.h"
#include "tr_level.h"

struct LevelImage {
    std::span<const std::uint8_t> bytes;
    // Set when the bytes are a mapped file: the record's trailing block is
    // then a view that keeps the mapping alive, not a copy.
    std::shared_ptr<MappedBytes> mapping;
};

// Reads the header, the four chunks (each inflated into a buffer of at most
// its declared size, on several threads), numSamples and the bytes after it
// into `level`, and parses the level data block as soon as its chunk is
// inflated. Nothing in the record is cleared first; a field that lies
// beyond the end of the image keeps its value. What went wrong is appended
// to `problems` in words for the user.
// An image that is no level at all (its first word is not the usual
// version word and none of its chunks inflates cleanly: an empty file,
// random bytes, a picture) is refused, with the reason ("it is empty"), and
// leaves the record and `problems` untouched.
// Throws std::bad_alloc when memory runs out; what was read before stays in
// the record.
ReadResult ReadLevelImage(const LevelImage& image, trLevel& level, ProblemList& problems);
