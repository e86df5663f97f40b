// tr4scope --export: a level, or one of its objects, written as glTF.
#pragma once

#include <ostream>

#include "app/command_line/command_line_options.h"

namespace command_line {

// Exit codes as --view's: 2 for an object index out of range or an output
// that is the level, 1 when the level cannot be read or the model written.
int RunExportCommand(const CommandLine& commandLine, std::ostream& err);

}  // namespace command_line
