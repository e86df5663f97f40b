// Reading a level file for a view of our own: LoadLevelFile with its
// failure turned into one sentence for the user.
#pragma once

#include <string>

#include "problem_list.h"
#include "tr_level.h"

// True once the file is read (a damaged one too, with what reading found
// in `problems`); false with the reason in `error`, naming the file, when
// it cannot be opened or is no level. Throws std::bad_alloc when the file
// claims more memory than can be had.
bool ReadLevelFile(const std::string& path, trLevel* level, ProblemList& problems, std::string* error);
