#pragma once
#include "problem_list.h"
#include "tr_level.h"

// Reads the .tr4 file at `path` into *level: the header, the four zlib
// chunks (each inflated into a buffer of at most its declared size), numSamples and
// the raw bytes after it, then parses the level data block.
// Returns 1 once the file is open, whatever the reading found, and 0 when
// it cannot be opened or is no level at all (its first word is not the
// usual version word and none of its chunks inflates: an empty file, random
// bytes, a picture); then *level is left exactly as it was. When
// `problems` is given it is cleared and receives what went wrong, in words
// for the user (including why the file could not be opened).
// Throws std::bad_alloc when the file claims more memory than can be had.
int LoadLevelFile(const char* path, trLevel* level, ProblemList* problems = nullptr);
