/*
 * Runs --list: checks the options, then lists one kind of a level's contents as JSON. The list is
 * decoded into a LevelList, either from the level listing (rooms, items, statics) or from the
 * hidden data. The level is released before anything is written. The output is bounded by a byte
 * budget derived from the level's data size. One file streams its array to standard output;
 * several files each become one JSON line through RunJobLines, and a route list is handed to the
 * route command.
 */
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
#include "app/command_line/info_report.h"
#include "app/command_line/json_stream.h"
#include "app/command_line/level_listing_json.h"
#include "app/command_line/many_levels.h"
#include "app/command_line/route_list.h"
#include "text_output/program_message.h"
#include "text_output/standard_output.h"
#include "world/hidden_data_decoder.h"
#include "world/world_listing.h"

namespace command_line {

namespace {

// Maps each --list word to its list. The multi-file run also uses it in reverse, to name each
// line's array key.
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
    // Covers each list kind; the trailing "rows" is returned only for a value outside the enum.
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

// For example, with a bound of 16777216 bytes, 500 triggers and 320 written, the text says 180 of
// the 500 triggers are left out.
std::string LeftOut(const ListedRows& rows, HiddenList list, std::uint64_t mostBytes) {
    std::string text = "the list stopped at " + std::to_string(mostBytes) + " bytes (" +
                       std::to_string(kListBytesPerLevelByte) +
                       " for each byte of the level's data): " + std::to_string(rows.total - rows.written) +
                       " of the " + std::to_string(rows.total) + " " + RowsName(list) + " are left out";
    if (rows.lastCut) text += ", and the last one listed is cut short";
    return text;
}

}  // namespace

// At least kLeastListBytes (16 MiB). For example, 100000 bytes of level data gives 6400000, so
// 16777216 is used; 1000000 bytes gives 64000000.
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
    DeclareNamesOption(parser);
}

// Route is checked first, since it takes two names (ROUTE then FILE) instead of level files and
// refuses --room and --names. Every other kind must be a word in kLists.
base::Result<ListOptions> CheckListOptions(const OptionParser& parser) {
    using Checked = base::Result<ListOptions>;
    const std::string& kind = parser.Text("--list");
    if (kind == "route") {
        const std::vector<std::string>& names = parser.Names();
        if (names.size() != 2)
            return Checked::Failure(
                "--list route needs ROUTE and the level FILE, got " +
                (names.size() == 1 ? std::string("one name") : std::to_string(names.size()) + " names"));
        if (parser.Given("--room")) return Checked::Failure("--room does not apply to --list route");
        if (parser.Given("--names")) return Checked::Failure("--names does not apply to --list route");
        // For a route the list field stays at its default, Triggers, and is not used:
        // RunListCommand branches on route first.
        return ListOptions{{names[1]}, HiddenList::Triggers, std::nullopt, names[0], {}};
    }
    const auto* named =
        std::find_if(std::begin(kLists), std::end(kLists), [&](const auto& known) { return kind == known.first; });
    if (named == std::end(kLists))
        return Checked::Failure(
            "--list takes rooms, items, statics, triggers, squares, cameras, flybys, sounds, lights, ai or route, got "
            "\"" +
            kind + "\"");
    base::Result<std::vector<std::string>> levels = parser.Levels();
    if (!levels) return Checked::Failure(levels.error());
    base::Result<TypeNames> names = TakeTypeNames(parser);
    if (!names) return Checked::Failure(names.error());
    ListOptions options{std::move(*levels), named->second, std::nullopt, std::nullopt, std::move(*names)};
    // Only the sign is checked here. Whether the room exists is known only once the level is read
    // (RunOnOne, ListLine). Flybys and sounds refuse a room, and squares require one.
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

namespace {

// A level's list, made ready to write: the rows, and what reading found.
struct LevelList {
    ProblemList problems;
    world::LevelListing listing;
    world::HiddenData data;
    std::size_t rooms = 0;
    std::uint64_t mostBytes = 0;
};

// Decodes what the list needs and lets the level go.
LevelList MakeList(CommandLevel& level, HiddenList list) {
    // Rooms, items and statics are listed from the level and its world;
    // the other kinds from the hidden data.
    LevelList made;
    // Opening problems first. For hidden data, DecodeHiddenData appends its own problems to the
    // same list.
    made.problems = level->Problems();
    if (IsLevelList(list)) {
        made.listing = world::ListLevel(level->Records(), level->World());
        made.problems.Append(level->WorldProblems());
        // The room count is kept for the --room range check after the level is gone.
        made.rooms = made.listing.rooms.size();
    } else {
        made.data = world::DecodeHiddenData(level->Records(), made.problems);
        made.rooms = made.data.rooms.size();
    }
    // The bound is read from the level's record, so it must come before the reset below.
    made.mostBytes = MostListBytes(level->Record().levelDataSize);
    // From here on only `made` is used; the level's memory is released before the possibly long
    // write.
    level.reset();
    return made;
}

std::string RoomOutOfRange(std::int64_t room, std::size_t rooms) {
    // With 12 rooms this says "rooms 0 to 11"; with none, "no rooms".
    return "--room " + std::to_string(room) + " is out of range: the level has " +
           (rooms == 0 ? std::string("no rooms") : "rooms 0 to " + std::to_string(rooms - 1));
}

ListedRows WriteList(const LevelList& made, const ListOptions& options, JsonStream& out) {
    std::optional<std::size_t> room;
    // Already checked to be 0 or more, so the conversion keeps its value.
    if (options.room) room = static_cast<std::size_t>(*options.room);
    return IsLevelList(options.list) ? WriteLevelList(made.listing, options.list, room, options.names.names, out)
                                     : WriteHiddenList(made.data, options.list, room, options.names.names, out);
}

int RunOnOne(const ListOptions& options, std::ostream& err) {
    return WithCommandLevel(options.files.front(), err, [&](CommandLevel& level) {
        const LevelList made = MakeList(level, options.list);
        // Checked before any warning or output, so a bad room prints no array and exits with
        // kExitBadArguments.
        if (options.room && static_cast<std::uint64_t>(*options.room) >= made.rooms) {
            text_output::PrintError(err, RoomOutOfRange(*options.room, made.rooms));
            return kExitBadArguments;
        }
        for (const std::string& problem : made.problems.Lines()) text_output::PrintWarning(err, problem);

        std::string error;
        // Each chunk goes straight to standard output; a failed write leaves its reason in `error`
        // for the message below.
        JsonStream out(
            [&](std::string_view bytes) { return text_output::WriteStandardOutput(std::string(bytes), &error); },
            made.mostBytes);
        const ListedRows rows = WriteList(made, options, out);
        if (!out.Finish()) {
            text_output::PrintError(err, "cannot write the list to standard output: " + error);
            return kExitCannotOpen;
        }
        // A cut list is still valid JSON on standard output, but the run reports failure through
        // the warning and the exit code.
        if (!rows.Whole()) {
            text_output::PrintWarning(err, LeftOut(rows, options.list, made.mostBytes));
            return kExitCannotOpen;
        }
        return kExitSuccess;
    });
}

JobLine ListLine(const std::string& file, const ListOptions& options, const std::string& kind) {
    return LevelJob(file, [&](CommandLevel& level) {
        const LevelList made = MakeList(level, options.list);
        // In a multi-file run, a missing room becomes this file's error line with kExitCannotOpen,
        // and the other files still run.
        if (options.room && static_cast<std::uint64_t>(*options.room) >= made.rooms) {
            const std::string message = "\"" + file + "\": " + RoomOutOfRange(*options.room, made.rooms);
            return JobLine{FileErrorLine(file, message), kExitCannotOpen, message};
        }
        std::string line;
        // The same byte bound applies to each line's text.
        JsonStream out = JsonStream::IntoText(line, made.mostBytes);
        out.BeginObject();
        out.Member("file", ValidUtf8(file));
        out.Key(kind);
        const ListedRows rows = WriteList(made, options, out);
        out.Key("problems").BeginArray();
        for (const std::string& problem : made.problems.Lines()) out.Value(problem);
        out.End();
        if (!rows.Whole()) out.Member("warning", LeftOut(rows, options.list, made.mostBytes));
        out.Finish();
        // RunJobLines adds the newline itself, so one is dropped here.
        if (!line.empty() && line.back() == '\n') line.pop_back();
        // The error text is empty, so nothing about this file is printed on err; a cut list is
        // reported only in its "warning" member.
        return JobLine{std::move(line), rows.Whole() ? kExitSuccess : kExitCannotOpen, {}};
    });
}

}  // namespace

int RunListCommand(const ListOptions& options, std::ostream& err) {
    // A route ignores --names (CheckListOptions refuses it) and lists against the only file given.
    if (options.route) return RunRouteList(*options.route, options.files.front(), err);
    PrintNameWarnings(options.names, err);
    if (options.files.size() == 1) return RunOnOne(options, err);
    // The word the user typed for this list, used as each line's array key.
    const std::string kind = [&] {
        for (const auto& [name, list] : kLists)
            if (list == options.list) return std::string(name);
        return std::string("rows");
    }();
    return RunJobLines(
        options.files.size(), [&](std::size_t job) { return ListLine(options.files[job], options, kind); }, err,
        "Listing levels");
}

}  // namespace command_line
