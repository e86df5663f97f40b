/*
 * Turns argv into one bound command ready to run. Help and version are answered first. The command
 * is then chosen from the command table by the option word that names its row, with the viewer as
 * the fallback. That command's options are declared and parsed, and its check function validates
 * them and binds them. Owners is built once from every command's declared options and is handed to
 * each parse. Every failure is printed with the same hint and gives kExitBadArguments, with run
 * left false.
 */
#include "app/command_line/command_dispatch.h"

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "app/command_line/exit_codes.h"
#include "app/command_line/help_text.h"
#include "text_output/program_message.h"

namespace command_line {

#ifndef TR4SCOPE_VERSION
#error "TR4SCOPE_VERSION must be defined by the build"
#endif

namespace {

// Whether one of `flags` stands among the options (not after "--").
bool AsksFor(const CommandWords& words, std::initializer_list<const char*> flags) {
    // Only words.options are searched, so a "--help" given after "--" asks for nothing.
    return std::any_of(words.options.begin(), words.options.end(), [&](const std::string& word) {
        return std::find(flags.begin(), flags.end(), word) != flags.end();
    });
}

// The rfind at position 0 is a prefix test, so "--info" and "--info=x" both name the --info row;
// the viewer's empty name never matches.
bool NamesCommand(const std::string& word, const Command& command) {
    return !command.name.empty() && (word == command.name || word.rfind(command.name + "=", 0) == 0);
}

// Which commands take each option other than their own.
const OptionOwners& Owners() {
    // Built on the first call only, as a function-local static. Each command is declared on a
    // throwaway parser, and every option other than the command's own name is recorded under the
    // command that takes it.
    static const OptionOwners owners = [] {
        OptionOwners found;
        for (const Command& command : Commands()) {
            OptionParser parser(command.name);
            command.declare(parser);
            for (const OptionHelp& option : parser.Help()) {
                if (option.name != command.name)
                    found[option.name].push_back(command.name.empty() ? "the viewer" : command.name);
            }
        }
        return found;
    }();
    return owners;
}

}  // namespace

base::Result<const Command*> ChooseCommand(const CommandWords& words) {
    const std::vector<Command>& commands = Commands();
    const Command* chosen = nullptr;
    for (const std::string& word : words.options) {
        for (const Command& command : commands) {
            // Repeating the same command word is no conflict; a second, different command is
            // refused, e.g. "--check a --info b" fails with "--check excludes --info".
            if (!NamesCommand(word, command) || chosen == &command) continue;
            if (chosen != nullptr)
                return base::Result<const Command*>::Failure(chosen->name + " excludes " + command.name +
                                                             ": give one command at a time");
            chosen = &command;
        }
    }
    if (chosen != nullptr) return chosen;
    // The viewer is the row without an option of its own.
    const auto viewer =
        std::find_if(commands.begin(), commands.end(), [](const Command& command) { return command.name.empty(); });
    // Reached only when no word named a command; the viewer row is the one whose name is empty.
    return &*viewer;
}

std::optional<std::string> ParseCommandWords(const Command& command, OptionParser& parser, const CommandWords& words) {
    command.declare(parser);
    // Parse receives the table of which commands take each option, built once for all commands.
    return parser.Parse(words, Owners());
}

int ReportArgumentError(std::ostream& err, const std::string& message) {
    text_output::PrintError(err, message);
    err << "Run with --help for more information.\n";
    return kExitBadArguments;
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    ParsedCommandLine parsed;
    const CommandWords words = SplitCommandWords(argc, argv);
    // Help wins over everything else, as in other programs: over --version,
    // over an option that would take "--help" as its value, over mistakes.
    if (AsksFor(words, {"--help", "-h"})) {
        out << HelpText(Commands());
        return parsed;
    }
    if (AsksFor(words, {"--version"})) {
        out << "tr4scope " << TR4SCOPE_VERSION << '\n';
        return parsed;
    }
    const base::Result<const Command*> command = ChooseCommand(words);
    if (!command) {
        parsed.exitCode = ReportArgumentError(err, command.error());
        return parsed;
    }
    OptionParser parser((*command)->name);
    if (const std::optional<std::string> error = ParseCommandWords(**command, parser, words)) {
        parsed.exitCode = ReportArgumentError(err, *error);
        return parsed;
    }
    // Runs only after parsing succeeded, so the check function sees options that are already
    // well-formed.
    base::Result<BoundCommand> bound = (*command)->check(parser);
    if (!bound) {
        parsed.exitCode = ReportArgumentError(err, bound.error());
        return parsed;
    }
    // run becomes true only after choosing, parsing and checking all succeeded.
    parsed.run = true;
    parsed.command = std::move(*bound);
    return parsed;
}

}  // namespace command_line
