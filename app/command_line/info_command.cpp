#include "app/command_line/info_command.h"

#include <ostream>

#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/level_info.h"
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
    const int opened = WithCommandLevel(options.file, err, [&](CommandLevel& document) {
        // The report comes from the data alone: no graphics device is made.
        LoadedLevel level;
        level.level = document->RecordView();
        level.readProblems = document->Problems();
        level.BuildFromData();
        const LevelInfo info = CollectLevelInfo(level, document->Records());
        for (const std::string& problem : info.problems) text_output::PrintWarning(err, problem);
        report = FormatInfoJson(info) + '\n';
        return kExitSuccess;
    });
    if (opened != kExitSuccess) return opened;
    std::string error;
    if (!text_output::WriteStandardOutput(report, &error)) {
        text_output::PrintError(err, "cannot write the report to standard output: " + error);
        return kExitCannotOpen;
    }
    return kExitSuccess;
}

}  // namespace command_line
