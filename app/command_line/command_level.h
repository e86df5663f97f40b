// The level a command reads, without the object model.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "level/problem_list.h"
#include "level/tr_level.h"

namespace command_line {

// True once read (what reading found in `problems`); false, the reason
// printed on `err`, when the file cannot be opened or is no level.
bool ReadCommandLevel(const std::string& path, trLevel* level, ProblemList* problems, std::ostream& err);

// Reads the level at `path` and hands it, with what reading found, to
// `use`, which may let it go early; the exit code is `use`'s, or that of
// a file that cannot be opened, or of the opening failure when reading or
// `use` throws (out of memory, a claim too large).
int WithCommandLevel(const std::string& path, std::ostream& err,
                     const std::function<int(std::unique_ptr<trLevel>& level, ProblemList& problems)>& use);

}  // namespace command_line
