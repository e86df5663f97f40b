// tr4scope --list KIND FILE [--room N]: prints one kind of the level's
// contents as a JSON array: its rooms, items or static placements, or its
// hidden data (triggers, squares, cameras, flybys, sounds, lights, AI
// objects).
#pragma once

#include <iosfwd>

#include "app/command_line/command_line_options.h"

namespace command_line {

// 0 when the array was written to standard output; 1 when the level cannot
// be opened or the array cannot be written; 2 when --room names no room of
// the level. Problems go to `err` as warnings.
int RunListCommand(const CommandLine& commandLine, std::ostream& err);

}  // namespace command_line
