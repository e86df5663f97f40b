#include "app/command_line/info_command.h"

#include <exception>
#include <new>
#include <ostream>

#include "app/command_line/exit_codes.h"
#include "app/command_line/level_info.h"
#include "app/command_line/opening_failure.h"
#include "objects/loaded_level.h"
#include "text_output/program_message.h"
#include "text_output/standard_output.h"

namespace command_line {

void DeclareInfoOptions(OptionParser& parser) {
    parser.CommandTakingLevel("print what the level holds as one JSON object");
}

base::Result<InfoOptions> CheckInfoOptions(const OptionParser& parser) {
    const base::Result<std::string> level = parser.Level();
    if (!level) return base::Result<InfoOptions>::Failure(level.error());
    return InfoOptions{*level};
}

int RunInfoCommand(const InfoOptions& options, std::ostream& err) {
    std::string report;
    try {
        // The report comes from the data alone: no graphics device is made.
        LoadedLevel level;
        std::string error;
        if (!level.Read(options.file, &error)) {
            text_output::PrintError(err, error);
            return kExitCannotOpen;
        }
        level.BuildFromData();
        const LevelInfo info = CollectLevelInfo(level);
        for (const std::string& problem : info.problems) text_output::PrintWarning(err, problem);
        report = FormatInfoJson(info) + '\n';
    } catch (const std::exception&) {
        return ReportOpeningFailure(options.file, err);
    }
    std::string error;
    if (!text_output::WriteStandardOutput(report, &error)) {
        text_output::PrintError(err, "cannot write the report to standard output: " + error);
        return kExitCannotOpen;
    }
    return kExitSuccess;
}

}  // namespace command_line
