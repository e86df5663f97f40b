// tr4scope --thumbnail [-s SIZE] INPUT OUTPUT.png: a square thumbnail of
// the level for file managers (thumbnail/), headless.
#pragma once

#include <iosfwd>

#include "app/command_line/command_line_options.h"

namespace command_line {

// 0 on success; 1 when the level cannot be opened, holds nothing to draw,
// or the picture cannot be made or written; 2 when the output is the level
// itself. Nothing is written unless the whole picture is. Problems of a
// level that opens go to `err` as warnings.
int RunThumbnailCommand(const CommandLine& commandLine, std::ostream& err);

}  // namespace command_line
