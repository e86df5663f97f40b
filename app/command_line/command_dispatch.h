// How the command line becomes one command to run: help and version are
// answered first; the command is chosen from the table by the option that
// names it; its options are parsed and checked once; and every argument
// error is said in one style, with exit code 2.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/command_line/command_table.h"
#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

struct ParsedCommandLine {
    bool run = false;  // false: end with exitCode (help, version or an argument error, said already)
    int exitCode = 0;
    BoundCommand command;
};

// Help and version go to `out`, argument errors to `err`.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The command the words name: the row whose option they hold, the viewer
// when they hold none; refused when they hold two.
base::Result<const Command*> ChooseCommand(const CommandWords& words);

// Declares `command`'s options on `parser` and parses `words` with them;
// the argument error, if any.
std::optional<std::string> ParseCommandWords(const Command& command, OptionParser& parser, const CommandWords& words);

// Says an argument error as every argument error is said, and returns the
// exit code of bad arguments.
int ReportArgumentError(std::ostream& err, const std::string& message);

}  // namespace command_line
