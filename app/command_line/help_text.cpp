/*
 * Builds the --help text from the command table. It lists the fixed options, then each command's
 * declared options, skipping commands that declare none. After those come every usage form and
 * then the exit statuses. Every entry goes through Entry, which sets its left part and word-wraps
 * the description into a second column.
 */
#include "app/command_line/help_text.h"

#include <sstream>

namespace command_line {

namespace {

// Where descriptions start, and the width they are wrapped to.
constexpr std::size_t kDescriptionColumn = 32;
constexpr std::size_t kWidth = 110;

// `left` in the first column and `text` wrapped in the second: on the same
// line when `left` leaves room, else from the next.
std::string Entry(const std::string& left, const std::string& text) {
    const std::string indent(kDescriptionColumn, ' ');
    std::string entry = left;
    // The +2 keeps at least two spaces before the description. A 30-character left is padded with
    // two spaces; a 31-character left would leave one, so its text starts on the next line
    // instead.
    if (left.size() + 2 > kDescriptionColumn)
        entry += '\n' + indent;
    else
        entry += std::string(kDescriptionColumn - left.size(), ' ');
    std::size_t column = kDescriptionColumn;
    std::istringstream words(text);
    std::string word;
    for (bool first = true; words >> word; first = false) {
        // A later word that would pass column 110 starts a new indented line. The first word is
        // never moved, and a single word wider than the 78 columns of room is written whole and
        // overflows.
        if (!first && column + 1 + word.size() > kWidth) {
            entry += '\n' + indent;
            column = kDescriptionColumn;
        } else if (!first) {
            entry += ' ';
            ++column;
        }
        entry += word;
        column += word.size();
    }
    return entry + '\n';
}

}  // namespace

std::string HelpText(const std::vector<Command>& commands) {
    std::string help =
        "tr4scope: a viewer for .tr4 level files.\n"
        "Without arguments it opens the viewer window empty; with FILE it opens that level;\n"
        "with --level FILE it opens the level view on it in front, the object browser beside it.\n"
        "Usage: tr4scope [OPTIONS] [FILE...]\n"
        "\n"
        "Options:\n";
    help += Entry("  -h, --help", "print this help and exit");
    help += Entry("  --version", "print the version and exit");
    for (const Command& command : commands) {
        // A fresh parser per command only collects the options that command declares, for their
        // help lines.
        OptionParser parser(command.name);
        command.declare(parser);
        if (parser.Help().empty()) continue;
        // A command with an empty name is the viewer itself.
        help += "\nOptions of " + (command.name.empty() ? std::string("the viewer") : command.name) + ":\n";
        for (const OptionHelp& option : parser.Help())
            help += Entry("  " + option.name + (option.value.empty() ? "" : " " + option.value), option.description);
    }
    help += "\nForms:\n";
    for (const Command& command : commands) {
        for (const CommandForm& form : command.forms)
            help += Entry("  tr4scope" + (form.words.empty() ? "" : " " + form.words), form.meaning);
    }
    help +=
        "\n"
        "Exit status:\n"
        "  0   success\n"
        "  1   the level cannot be opened, or the picture cannot be made or written\n"
        "  2   bad arguments, or an object or room index outside the level\n"
        "\n"
        "A FILE whose name starts with '-' goes after \"--\", e.g. tr4scope --info -- -level.tr4\n";
    return help;
}

}  // namespace command_line
