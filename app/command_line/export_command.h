// tr4scope --export: a level, or one of its objects, written as glTF.
#pragma once

#include <ostream>

#include "app/command_line/command_line_options.h"

namespace command_line {

// Exit codes as --view's: 2 for an object index out of range, an --out
// that is empty or ends in neither .glb nor .gltf, or a file of the export
// that is the level; 1 when the level cannot be read or the model made or
// written (then nothing is written).
int RunExportCommand(const CommandLine& commandLine, std::ostream& err);

}  // namespace command_line
