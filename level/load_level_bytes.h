#pragma once
#include <cstdint>
#include <span>

#include "problem_list.h"
#include "read_result.h"
#include "tr_level.h"

// Reads a whole .tr4 file held in memory into *level, as LoadLevelFile
// reads a file: the header, the four zlib chunks, numSamples and a copy of
// the bytes after it, then the level data block. Refused when the bytes are
// no level at all (the first word is not the usual version word and no
// chunk inflates); then *level is left exactly as it was. `problems` is
// cleared and receives what went wrong, in words for the user (the reason
// of a refusal too). Throws std::bad_alloc when the level claims more memory
// than can be had; what was read before stays in the record.
ReadResult LoadLevelBytes(std::span<const std::uint8_t> bytes, trLevel* level, ProblemList& problems);
// The same, for a caller that does not list what went wrong.
ReadResult LoadLevelBytes(std::span<const std::uint8_t> bytes, trLevel* level);
