#include "app/command_line/list_command.h"

#include <exception>
#include <memory>
#include <ostream>

#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/hidden_data_json.h"
#include "app/command_line/opening_failure.h"
#include "app/text_output/program_message.h"
#include "app/text_output/standard_output.h"
#include "world/hidden_data_decoder.h"

namespace command_line {

int RunListCommand(const CommandLine& commandLine, std::ostream& err) {
    std::string report;
    try {
        auto level = std::make_unique<trLevel>();
        ProblemList problems;
        if (!ReadCommandLevel(commandLine.file, level.get(), &problems, err)) return kExitCannotOpen;
        const world::HiddenData data = world::DecodeHiddenData(*level, &problems);
        level.reset();
        if (commandLine.listRoom && static_cast<std::uint64_t>(*commandLine.listRoom) >= data.rooms.size()) {
            text_output::PrintError(err, "--room " + std::to_string(*commandLine.listRoom) + " is out of range: the level has " +
                                (data.rooms.empty() ? std::string("no rooms")
                                                    : "rooms 0 to " + std::to_string(data.rooms.size() - 1)));
            return kExitBadArguments;
        }
        for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);
        std::optional<std::size_t> room;
        if (commandLine.listRoom) room = static_cast<std::size_t>(*commandLine.listRoom);
        report = HiddenListJson(data, commandLine.list, room).dump() + '\n';
    } catch (const std::exception&) {
        return ReportOpeningFailure(commandLine.file, err);
    }
    std::string error;
    if (!text_output::WriteStandardOutput(report, &error)) {
        text_output::PrintError(err, "cannot write the list to standard output: " + error);
        return kExitCannotOpen;
    }
    return kExitSuccess;
}

}  // namespace command_line
