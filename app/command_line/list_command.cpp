#include "app/command_line/list_command.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/hidden_data_json.h"
#include "app/command_line/json_stream.h"
#include "app/command_line/level_listing_json.h"
#include "text_output/program_message.h"
#include "text_output/standard_output.h"
#include "world/hidden_data_decoder.h"
#include "world/world_listing.h"

namespace command_line {

namespace {

const std::pair<const char*, HiddenList> kLists[] = {{"triggers", HiddenList::Triggers},
                                                     {"squares", HiddenList::Squares},
                                                     {"cameras", HiddenList::Cameras},
                                                     {"flybys", HiddenList::Flybys},
                                                     {"sounds", HiddenList::Sounds},
                                                     {"lights", HiddenList::Lights},
                                                     {"ai", HiddenList::Ai},
                                                     {"rooms", HiddenList::Rooms},
                                                     {"items", HiddenList::Items},
                                                     {"statics", HiddenList::Statics}};

// What one row of each list is, for the warning of a list cut short.
const char* RowsName(HiddenList list) {
    switch (list) {
        case HiddenList::Triggers:
            return "triggers";
        case HiddenList::Squares:
            return "squares";
        case HiddenList::Cameras:
            return "cameras";
        case HiddenList::Flybys:
            return "flyby sequences";
        case HiddenList::Sounds:
            return "sound sources";
        case HiddenList::Lights:
            return "lights";
        case HiddenList::Ai:
            return "AI objects";
        case HiddenList::Rooms:
            return "rooms";
        case HiddenList::Items:
            return "items";
        case HiddenList::Statics:
            return "static placements";
    }
    return "rows";
}

std::string LeftOut(const ListedRows& rows, HiddenList list, std::uint64_t mostBytes) {
    std::string text = "the list stopped at " + std::to_string(mostBytes) + " bytes (" +
                       std::to_string(kListBytesPerLevelByte) +
                       " for each byte of the level's data): " + std::to_string(rows.total - rows.written) +
                       " of the " + std::to_string(rows.total) + " " + RowsName(list) + " are left out";
    if (rows.lastCut) text += ", and the last one listed is cut short";
    return text;
}

}  // namespace

std::uint64_t MostListBytes(std::uint64_t levelDataBytes) {
    return std::max(kLeastListBytes, kListBytesPerLevelByte * levelDataBytes);
}

void DeclareListOptions(OptionParser& parser) {
    parser.CommandTakingValue("KIND",
                              "print one kind of the level FILE's contents as a JSON array: rooms, items, statics, "
                              "triggers, squares (needs --room), cameras, flybys, sounds, lights or ai");
    parser.Value("--room", "N",
                 "the room whose squares are listed; with rooms, only that room; with items, statics, triggers, "
                 "cameras, lights or ai, only what lies in that room");
}

base::Result<ListOptions> CheckListOptions(const OptionParser& parser) {
    using Checked = base::Result<ListOptions>;
    const std::string& kind = parser.Text("--list");
    const auto* named =
        std::find_if(std::begin(kLists), std::end(kLists), [&](const auto& known) { return kind == known.first; });
    if (named == std::end(kLists))
        return Checked::Failure(
            "--list takes rooms, items, statics, triggers, squares, cameras, flybys, sounds, lights or ai, got \"" +
            kind + "\"");
    const base::Result<std::string> level = parser.Level();
    if (!level) return Checked::Failure(level.error());
    ListOptions options{*level, named->second, std::nullopt};
    if (parser.Given("--room")) {
        const base::Result<std::int64_t> room = parser.WholeNumber("--room");
        if (!room || *room < 0)
            return Checked::Failure("--room needs a room number (0 or more), got \"" + parser.Text("--room") + "\"");
        if (options.list == HiddenList::Flybys || options.list == HiddenList::Sounds)
            return Checked::Failure("--room does not apply to --list " + kind + ": they lie in no room");
        options.room = *room;
    } else if (options.list == HiddenList::Squares) {
        return Checked::Failure("--list squares needs --room N");
    }
    return options;
}

int RunListCommand(const ListOptions& options, std::ostream& err) {
    return WithCommandLevel(options.file, err, [&](CommandLevel& level) {
        // Rooms, items and statics are listed from the level and its world;
        // the other kinds from the hidden data.
        ProblemList problems = level->Problems();
        world::LevelListing listing;
        world::HiddenData data;
        std::size_t rooms = 0;
        if (IsLevelList(options.list)) {
            listing = world::ListLevel(level->Records(), level->World());
            problems.Append(level->WorldProblems());
            rooms = listing.rooms.size();
        } else {
            data = world::DecodeHiddenData(level->Records(), &problems);
            rooms = data.rooms.size();
        }
        const std::uint64_t mostBytes = MostListBytes(level->Record().levelDataSize);
        level.reset();
        if (options.room && static_cast<std::uint64_t>(*options.room) >= rooms) {
            text_output::PrintError(
                err, "--room " + std::to_string(*options.room) + " is out of range: the level has " +
                         (rooms == 0 ? std::string("no rooms") : "rooms 0 to " + std::to_string(rooms - 1)));
            return kExitBadArguments;
        }
        for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);
        std::optional<std::size_t> room;
        if (options.room) room = static_cast<std::size_t>(*options.room);

        std::string error;
        JsonStream out(
            [&](std::string_view bytes) { return text_output::WriteStandardOutput(std::string(bytes), &error); },
            mostBytes);
        const ListedRows rows = IsLevelList(options.list) ? WriteLevelList(listing, options.list, room, out)
                                                          : WriteHiddenList(data, options.list, room, out);
        if (!out.Finish()) {
            text_output::PrintError(err, "cannot write the list to standard output: " + error);
            return kExitCannotOpen;
        }
        if (!rows.Whole()) {
            text_output::PrintWarning(err, LeftOut(rows, options.list, mostBytes));
            return kExitCannotOpen;
        }
        return kExitSuccess;
    });
}

}  // namespace command_line
