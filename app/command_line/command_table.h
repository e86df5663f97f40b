// The commands of tr4scope, one row each: the option that names it, its
// forms as --help lists them, how its options are declared and checked,
// and how it runs. A new command is one file (its options struct, their
// declaration and check, its run) and one row in Commands().
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

// One way of calling a command, as --help shows it.
struct CommandForm {
    std::string words;    // after the program's name: "--info FILE"
    std::string meaning;  // "print the level's contents as JSON"
};

// A command bound to its checked options; it runs with standard error for
// its messages and returns the exit code.
using BoundCommand = std::function<int(std::ostream& err)>;

struct Command {
    std::string name;  // its option, "--render"; empty for the viewer
    std::vector<CommandForm> forms;
    void (*declare)(OptionParser& parser) = nullptr;
    // Checks the options parsed: the command bound to them, or why not.
    std::function<base::Result<BoundCommand>(const OptionParser& parser)> check;
};

// A row of the table from a command's declaration, check and run.
template <class Options>
Command MakeCommand(std::string name, std::vector<CommandForm> forms, void (*declare)(OptionParser&),
                    base::Result<Options> (*check)(const OptionParser&), int (*run)(const Options&, std::ostream&)) {
    return Command{
        std::move(name), std::move(forms), declare,
        [check, run](const OptionParser& parser) -> base::Result<BoundCommand> {
            base::Result<Options> options = check(parser);
            if (!options) return base::Result<BoundCommand>::Failure(options.error());
            return BoundCommand([run, checked = std::move(*options)](std::ostream& err) { return run(checked, err); });
        }};
}

// Every command, the viewer first, in the order --help lists them.
const std::vector<Command>& Commands();

}  // namespace command_line
