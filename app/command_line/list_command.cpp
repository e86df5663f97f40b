#include "app/command_line/list_command.h"

#include <memory>
#include <ostream>

#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/hidden_data_json.h"
#include "app/command_line/level_listing_json.h"
#include "text_output/program_message.h"
#include "text_output/standard_output.h"
#include "world/decode_world.h"
#include "world/hidden_data_decoder.h"
#include "world/world_listing.h"

namespace command_line {

int RunListCommand(const CommandLine& commandLine, std::ostream& err) {
    std::string report;
    const int listed =
        WithCommandLevel(commandLine.file, err, [&](std::unique_ptr<trLevel>& level, ProblemList& problems) {
            // Rooms, items and statics are listed from the level and its world;
            // the other kinds from the hidden data.
            world::LevelListing listing;
            world::HiddenData data;
            std::size_t rooms = 0;
            if (IsLevelList(commandLine.list)) {
                listing = world::ListLevel(*level, world::DecodeWorld(*level, &problems));
                rooms = listing.rooms.size();
            } else {
                data = world::DecodeHiddenData(*level, &problems);
                rooms = data.rooms.size();
            }
            level.reset();
            if (commandLine.listRoom && static_cast<std::uint64_t>(*commandLine.listRoom) >= rooms) {
                text_output::PrintError(
                    err, "--room " + std::to_string(*commandLine.listRoom) + " is out of range: the level has " +
                             (rooms == 0 ? std::string("no rooms") : "rooms 0 to " + std::to_string(rooms - 1)));
                return kExitBadArguments;
            }
            for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);
            std::optional<std::size_t> room;
            if (commandLine.listRoom) room = static_cast<std::size_t>(*commandLine.listRoom);
            const nlohmann::ordered_json json = IsLevelList(commandLine.list)
                                                    ? LevelListJson(listing, commandLine.list, room)
                                                    : HiddenListJson(data, commandLine.list, room);
            report = json.dump() + '\n';
            return kExitSuccess;
        });
    if (listed != kExitSuccess) return listed;
    std::string error;
    if (!text_output::WriteStandardOutput(report, &error)) {
        text_output::PrintError(err, "cannot write the list to standard output: " + error);
        return kExitCannotOpen;
    }
    return kExitSuccess;
}

}  // namespace command_line
