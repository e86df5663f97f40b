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

int RunInfoCommand(const std::string& path, std::ostream& err) {
    std::string report;
    try {
        // The report comes from the data alone: no graphics device is made.
        LoadedLevel level;
        std::string error;
        if (!level.Read(path, &error)) {
            text_output::PrintError(err, error);
            return kExitCannotOpen;
        }
        level.BuildFromData();
        const LevelInfo info = CollectLevelInfo(level);
        for (const std::string& problem : info.problems) text_output::PrintWarning(err, problem);
        report = FormatInfoJson(info) + '\n';
    } catch (const std::exception&) {
        return ReportOpeningFailure(path, err);
    }
    std::string error;
    if (!text_output::WriteStandardOutput(report, &error)) {
        text_output::PrintError(err, "cannot write the report to standard output: " + error);
        return kExitCannotOpen;
    }
    return kExitSuccess;
}

}  // namespace command_line
