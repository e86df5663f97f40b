#pragma once
#include "level_file_image.h"
#include "problem_list.h"
#include "read_result.h"
#include "tr_level.h"

// Reads the .tr4 file at `path` into *level: the header, the four zlib
// chunks (each inflated into a buffer of at most its declared size), numSamples and
// the raw bytes after it, then parses the level data block.
// Returns 1 once the file is open, whatever the reading found, and 0 when
// it cannot be opened or is no level at all (its first word is not the
// usual version word and none of its chunks inflates: an empty file,
// random bytes, a picture); then *level is left exactly as it was. A file
// that changed while it was being read (cut short, written to) is unreadable
// too: 0 is returned, and the record holds parts of what was read, for the
// caller to discard. `problems`, when given, is cleared and receives what
// went wrong, in words for the user (including why the file could not be
// opened).
// Throws std::bad_alloc when the file claims more memory than can be had.
int LoadLevelFile(const char* path, trLevel* level);
int LoadLevelFile(const char* path, trLevel* level, ProblemList& problems);

// The same for a file already opened as `file` (from `path`): what
// LoadLevelFile does once the file is open, refused with the sentence it
// adds to `problems`.
ReadResult LoadOpenedLevelFile(const char* path, const LevelFileImage& file, trLevel* level, ProblemList& problems);
