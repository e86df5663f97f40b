/*
 * Carries out --info by declaring and checking its options and reading each level into a report
 * built from the data alone through a LoadedLevel. For one file, the report goes to standard
 * output with problems as warnings on err. For several files, RunJobLines runs one job per file,
 * and each job yields a JSON line that starts with the file's name.
 */
#include "app/command_line/info_command.h"

#include <ostream>

#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/level_info.h"
#include "app/command_line/many_levels.h"
#include "objects/loaded_level.h"
#include "text_output/program_message.h"
#include "text_output/standard_output.h"

namespace command_line {

namespace {

// The report comes from the data alone: no graphics device is made.
LevelInfo InfoOf(const document::LevelDocument& document, const world::ObjectTypeNames& names) {
    LoadedLevel level;
    // The record view and read problems are set before BuildFromData, so the model is built from
    // this document's data.
    level.level = document.RecordView();
    level.readProblems = document.Problems();
    level.BuildFromData();
    return CollectLevelInfo(level, document.Records(), names);
}

int RunOnOne(const std::string& file, const world::ObjectTypeNames& names, std::ostream& err) {
    std::string report;
    const int opened = WithCommandLevel(file, err, [&](CommandLevel& document) {
        const LevelInfo info = InfoOf(*document, names);
        for (const std::string& problem : info.problems) text_output::PrintWarning(err, problem);
        // The report is only kept here and written once WithCommandLevel has returned success, so
        // a failed open prints nothing to standard output.
        report = FormatInfoJson(info) + '\n';
        return kExitSuccess;
    });
    if (opened != kExitSuccess) return opened;
    std::string error;
    if (!text_output::WriteStandardOutput(report, &error)) {
        text_output::PrintError(err, "cannot write the report to standard output: " + error);
        // A failed write exits with the same status as a level that cannot be opened.
        return kExitCannotOpen;
    }
    return kExitSuccess;
}

}  // namespace

void DeclareInfoOptions(OptionParser& parser) {
    parser.CommandTakingLevels(
        "print what the level holds as one JSON object; for several files, one object a line, each with its "
        "\"file\"");
    DeclareNamesOption(parser);
}

base::Result<InfoOptions> CheckInfoOptions(const OptionParser& parser) {
    base::Result<std::vector<std::string>> levels = parser.Levels();
    if (!levels) return base::Result<InfoOptions>::Failure(levels.error());
    base::Result<TypeNames> names = TakeTypeNames(parser);
    if (!names) return base::Result<InfoOptions>::Failure(names.error());
    return InfoOptions{std::move(*levels), std::move(*names)};
}

int RunInfoCommand(const InfoOptions& options, std::ostream& err) {
    PrintNameWarnings(options.names, err);
    // A single file takes the direct path: no "file" member, and problems also printed as
    // warnings.
    if (options.files.size() == 1) return RunOnOne(options.files.front(), options.names.names, err);
    return RunJobLines(
        options.files.size(),
        [&](std::size_t job) {
            const std::string& file = options.files[job];
            return LevelJob(file, [&](CommandLevel& document) {
                const std::string report = FormatInfoJson(InfoOf(*document, options.names.names));
                // The report starts with '{', so dropping that character and prefixing
                // {"file":NAME, splices the name in as the first member: {"meshes":3,...} becomes
                // {"file":"a.tr4","meshes":3,...}.
                return JobLine{"{\"file\":" + JsonString(file) + "," + report.substr(1), kExitSuccess, {}};
            });
        },
        err, "Reading levels");
}

}  // namespace command_line
