#pragma once
#include <cstdint>
#include <span>

#include "problem_list.h"
#include "tr_level.h"

// Reads a whole .tr4 file held in memory into *level, as LoadLevelFile
// reads a file: the header, the four zlib chunks, numSamples and a copy of
// the bytes after it, then the level data block. Returns 1, or 0 when the
// bytes are no level at all (the first word is not the usual version word
// and no chunk inflates); then *level is left exactly as it was. When
// `problems` is given it is cleared and receives what went wrong, in words
// for the user. Throws std::bad_alloc when the level claims more memory
// than can be had; what was read before stays in the record.
int LoadLevelBytes(std::span<const std::uint8_t> bytes, trLevel* level, ProblemList* problems = nullptr);
