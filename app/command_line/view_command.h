// tr4scope --view FILE --level --out PICTURE.png: draws the whole level
// as the level view window shows it, headless, into a PNG; with --moveable
// or --static in place of --level, one object alone (viewed_object.h).
#pragma once

#include <iosfwd>

#include "app/command_line/command_line_options.h"

namespace command_line {

// 0 on success, 1 when the level cannot be opened or the picture cannot be
// made or written, 2 when the object, animation or tick is not in the level. Problems go to `err` as warnings.
int RunViewCommand(const CommandLine& commandLine, std::ostream& err);

}  // namespace command_line
