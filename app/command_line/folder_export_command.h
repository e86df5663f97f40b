// tr4scope --export-pages and --export-sounds: the level's texture pages
// as PNG files, or its sound samples as WAV files, in a folder.
#pragma once

#include <ostream>

#include "app/command_line/command_line_options.h"

namespace command_line {

// The folder is made when missing; nothing else in it is touched. Exit 1
// when the level cannot be read or a file cannot be written, 2 for an
// output that is the level.
int RunExportPagesCommand(const CommandLine& commandLine, std::ostream& err);
int RunExportSoundsCommand(const CommandLine& commandLine, std::ostream& err);

}  // namespace command_line
