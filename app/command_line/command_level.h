// The level a command reads, without the object model.
#pragma once

#include <ostream>
#include <string>

#include "level/problem_list.h"
#include "level/tr_level.h"

namespace command_line {

// True once read (what reading found in `problems`); false, the reason
// printed on `err`, when the file cannot be opened or is no level.
bool ReadCommandLevel(const std::string& path, trLevel* level, ProblemList* problems, std::ostream& err);

}  // namespace command_line
