// tr4scope --text FILE [--names TABLE]: prints a level as stable lines of text
// (comparison/level_text.h), for git's textconv: a line diff of two texts
// reads as what changed between two versions of a level.
#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line/names_option.h"
#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

struct TextOptions {
    std::string file;
    TypeNames names;  // --names: moveables', items' and AI objects' types named
};

void DeclareTextOptions(OptionParser& parser);
base::Result<TextOptions> CheckTextOptions(const OptionParser& parser);
// 0 when the whole text was written to standard output; 1 when the level
// cannot be opened, the text cannot be written, or it passed its bound
// (the list commands' bound: its last line then says so, and a warning
// too). Problems go to `err` as warnings.
int RunTextCommand(const TextOptions& options, std::ostream& err);

}  // namespace command_line
