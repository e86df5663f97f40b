/*
 * Runs --text: prints the level as stable lines of text to standard output, streamed in pieces as
 * comparison::WriteLevelText makes them, with type names taken from --names. Name table warnings
 * are printed before the level is opened, and the level's reading problems are printed as warnings
 * before any text. The text is bounded by the list commands' byte limit for the level's size, and
 * passing it fails the command like a write error.
 */
#include "app/command_line/text_command.h"

#include <ostream>

#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/list_command.h"
#include "comparison/level_text.h"
#include "text_output/program_message.h"
#include "text_output/standard_output.h"

namespace command_line {

void DeclareTextOptions(OptionParser& parser) {
    parser.CommandTakingLevel(
        "print the level as stable lines of text, a line per room, item, trigger, camera..., for git's textconv");
    DeclareNamesOption(parser);
}

base::Result<TextOptions> CheckTextOptions(const OptionParser& parser) {
    const base::Result<std::string> level = parser.Level();
    if (!level) return base::Result<TextOptions>::Failure(level.error());
    base::Result<TypeNames> names = TakeTypeNames(parser);
    if (!names) return base::Result<TextOptions>::Failure(names.error());
    // The names are moved out of the result into the options; the parsed result is not used again.
    return TextOptions{*level, std::move(*names)};
}

int RunTextCommand(const TextOptions& options, std::ostream& err) {
    // Warnings about the names table come out even when the level then fails to open.
    PrintNameWarnings(options.names, err);
    return WithCommandLevel(options.file, err, [&](CommandLevel& level) {
        for (const std::string& problem : level->Problems().Lines()) text_output::PrintWarning(err, problem);
        const comparison::ComparedLevel compared(level->Records());
        // The bound grows with the level data's size and is also what the warning below reports.
        const std::uint64_t mostBytes = MostListBytes(level->Record().levelDataSize);
        std::string error;
        const comparison::TextEnd end = comparison::WriteLevelText(
            compared, mostBytes,
            [&](std::string_view piece) { return text_output::WriteStandardOutput(std::string(piece), &error); },
            options.names.names);
        if (end == comparison::TextEnd::WriteFailed) {
            text_output::PrintError(err, "cannot write the text to standard output: " + error);
            return kExitCannotOpen;
        }
        // A cut text has already been written in part, yet the command still exits with
        // kExitCannotOpen so a caller does not take it as whole.
        if (end == comparison::TextEnd::Cut) {
            text_output::PrintWarning(
                err, "the text passed its bound of " + std::to_string(mostBytes) + " bytes; what follows was left out");
            return kExitCannotOpen;
        }
        return kExitSuccess;
    });
}

}  // namespace command_line
