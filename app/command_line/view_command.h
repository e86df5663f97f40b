// tr4scope --view FILE --level --out PICTURE.png: draws the whole level
// as the level view window shows it, headless, into a PNG.
#pragma once

#include <iosfwd>

#include "app/command_line/command_line_options.h"

// 0 on success, 1 when the level cannot be opened or the picture cannot be
// made or written. Problems go to `err` as warnings.
int RunViewCommand(const CommandLine& commandLine, std::ostream& err);
