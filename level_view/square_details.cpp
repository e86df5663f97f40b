/*
 * Builds the HTML the details panel shows for one square of a room's grid, and the "Triggered by"
 * rows for items, cameras and flyby sequences. It also maps clicks and links to squares. SquareOf
 * is the single lookup: SquareAt, SquareOfLink, SquareDetailsHtml and SquareOutline all go through
 * it, so a place outside what the file holds yields nothing. Each range of entries, actions or
 * words that an entry names is clamped by Held to what the hidden data holds. Long lists are cut
 * to counts, so the text stays within what the toolkit draws.
 */
#include "square_details.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "base/number_text.h"
#include "details_html.h"
#include "shown_text.h"
#include "world/hidden_data_names.h"
#include "world/square_units.h"

namespace level_view {

namespace {

// An item's details list this many trigger squares, then a count.
constexpr std::size_t kMostTriggersListed = 32;

// For room 4 and square 2, 7 this gives href "square:4:2:7" with the text "room 4, square 2, 7",
// the form SquareOfLink parses back.
std::string SquareLink(const world::TriggerPlace& place) {
    const std::string name =
        "room " + std::to_string(place.room) + ", square " + std::to_string(place.x) + ", " + std::to_string(place.z);
    return "<a href=\"square:" + std::to_string(place.room) + ":" + std::to_string(place.x) + ":" +
           std::to_string(place.z) + "\">" + name + "</a>";
}

// Details take more than a cell (their markup with them), still far from
// what the toolkit cannot draw: the window system's coordinates end at
// 32,767 pixels, past which a long square's lines were drawn over others.
constexpr std::size_t kMostDetailsBytes = 8 * kMostShownBytes;
// At most 64 hex words per entry and 16 entries per square are shown before a count of the rest.
constexpr std::size_t kMostShownRawWords = 64;
constexpr std::size_t kMostShownEntries = 16;

// How many of `count` elements from `first` a list of `size` holds.
std::size_t Held(std::size_t first, std::size_t count, std::size_t size) {
    // Clamps a range to the list: first 10, count 5 and size 12 give 2. A first at or past the
    // size gives 0, so a range that reaches past the file's data shows only what is held, and size
    // − first never wraps.
    return first < size ? std::min(count, size - first) : 0;
}

// The wall marker reads "wall"; any other step count is scaled to units with its sign kept, so −4
// steps give −4 × kHeightStepUnits.
std::string Height(std::int8_t steps) {
    if (steps == world::kWallHeight) return "wall";
    return std::to_string(static_cast<int>(steps) * world::kHeightStepUnits);
}

// What an action does (world::ActionWords), its target a link ("item:I",
// I the level's item index, which the window turns into the placement).
std::string LinkedActionWords(const world::TriggerAction& action) {
    using namespace world::trigger_action;
    // Only an action whose target the file holds gets a link. Item and look-at actions link a
    // level item, camera and current actions a camera, and flyby actions a sequence; every other
    // action shows its target as plain words.
    const std::string number = std::to_string(action.parameter);
    std::string link;
    if (action.targetExists) {
        if (action.action == kItem || action.action == kLookAt) link = "levelitem:" + number;
        if (action.action == kCamera || action.action == kCurrent) link = "camera:" + number;
        if (action.action == kFlyby) link = "flyby:" + number;
    }
    const std::string target = world::ActionTarget(action);
    return world::ActionVerb(action) + (link.empty() ? target : "<a href=\"" + link + "\">" + target + "</a>") +
           world::ActionTiming(action);
}

// For a trigger marked once, with timer 5 and mask 5, this gives "<Kind> trigger, once, timer 5 s,
// mask 10100" followed by a colon and the actions.
std::string TriggerWords(const world::HiddenData& hidden, const world::FloorEntry& entry) {
    std::string kind = world::TriggerKindName(entry.subFunction);
    if (!kind.empty()) kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
    std::string words = kind + " trigger";
    if (entry.once) words += ", once";
    if (entry.timer != 0) words += ", timer " + std::to_string(entry.timer) + " s";
    std::string mask;
    // The five mask bits are written lowest first, so mask 5 (bits 0 and 2) reads 10100.
    for (int bit = 0; bit < 5; ++bit) mask += (entry.mask >> bit) & 1 ? '1' : '0';
    words += ", mask " + mask;
    // Actions use the wider details bound. Once the list is full, the rest are only counted
    // through Skip and never turned into text, so a trigger of thousands of actions costs little
    // more than one of forty.
    ShownList actions(", ", kMostShownItems, kMostDetailsBytes);
    const std::size_t held = Held(entry.firstAction, entry.actionCount, hidden.actions.size());
    std::size_t a = 0;
    for (; a < held && !actions.Full(); ++a) actions.Add(LinkedActionWords(hidden.actions[entry.firstAction + a]));
    actions.Skip(held - a);
    // With no held actions only the trigger's own words remain, with no colon.
    return words + (actions.Empty() ? "" : ": " + actions.Text());
}

// Openings, slopes, triggers and death have their own words. Every other function falls through to
// its name with the first letter raised, and split functions add two triangle heights and four
// corner heights.
std::string EntryWords(const world::HiddenData& hidden, const world::FloorEntry& entry) {
    using namespace world::floor_function;
    switch (entry.function) {
        case kOpening:
            return "Opening into " + StoredRoomLink(entry.room, entry.roomExists);
        case kFloorSlope:
        case kCeilingSlope:
            return std::string(entry.function == kFloorSlope ? "Floor" : "Ceiling") + " slope: x " +
                   std::to_string(entry.slopeX) + ", z " + std::to_string(entry.slopeZ);
        case kTrigger:
            return TriggerWords(hidden, entry);
        case kDeath:
            return "Death";
        default:
            break;
    }
    std::string words = world::FloorFunctionName(entry.function);
    if (!words.empty()) words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    if (entry.function >= kFirstSplit && entry.function <= kLastSplit)
        words += ": heights " + std::to_string(entry.triangleHeights[0]) + ", " +
                 std::to_string(entry.triangleHeights[1]) + "; corners " + std::to_string(entry.cornerHeights[0]) +
                 " " + std::to_string(entry.cornerHeights[1]) + " " + std::to_string(entry.cornerHeights[2]) + " " +
                 std::to_string(entry.cornerHeights[3]);
    return words;
}

// The entry's floor words in hex, separated by spaces, in a typewriter font; past 64 words only a
// count of the rest is shown.
std::string RawWords(const world::HiddenData& hidden, const world::FloorEntry& entry) {
    ShownList raw(" ", kMostShownRawWords);
    const std::size_t held = Held(entry.firstWord, entry.wordCount, hidden.floorWords.size());
    std::size_t w = 0;
    for (; w < held && !raw.Full(); ++w) raw.Add(base::HexDigits(hidden.floorWords[entry.firstWord + w]));
    raw.Skip(held - w);
    return "<tt>" + raw.Text() + "</tt>";
}

// Accepts only a whole string of decimal digits that fits 32 bits; "", "12a", "-1" and an
// out-of-range number all return false.
bool ParseNumber(std::string_view text, std::uint32_t* value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Squares are stored x-major, so x 2, z 3 in a room whose zCount is 5 is element 13. The last
// check covers a grid whose counts promise more squares than are stored.
const world::Square* SquareOf(const world::HiddenData& hidden, const SquarePlace& place) {
    if (place.room >= hidden.rooms.size()) return nullptr;
    const world::RoomSquares& squares = hidden.rooms[place.room];
    if (place.x >= squares.xCount || place.z >= squares.zCount) return nullptr;
    const std::size_t at = static_cast<std::size_t>(place.x) * squares.zCount + place.z;
    return at < squares.squares.size() ? &squares.squares[at] : nullptr;
}

std::optional<SquarePlace> SquareAt(const world::HiddenData& hidden, const world::World& world, std::uint32_t room,
                                    const world::Vec3& point) {
    if (room >= world.rooms.size() || room >= hidden.rooms.size()) return std::nullopt;
    // The point is taken relative to the room's origin and floored to whole squares; a point just
    // below the origin gives −1, which the range check rejects.
    const float x = std::floor((point.x - static_cast<float>(world.rooms[room].originX)) / world::kSquareUnits);
    const float z = std::floor((point.z - static_cast<float>(world.rooms[room].originZ)) / world::kSquareUnits);
    const world::RoomSquares& squares = hidden.rooms[room];
    // Written as a negated conjunction, so a NaN coordinate also returns nothing.
    if (!(x >= 0 && z >= 0 && x < squares.xCount && z < squares.zCount)) return std::nullopt;
    const SquarePlace place{room, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(z)};
    if (SquareOf(hidden, place) == nullptr) return std::nullopt;
    return place;
}

// A place the level does not hold gives a sentence rather than an empty panel. The room link is
// told whether the world holds that room.
std::string SquareDetailsHtml(const world::HiddenData& hidden, const world::World& world, const SquarePlace& place) {
    const world::Square* square = SquareOf(hidden, place);
    if (square == nullptr) return "<p>The level holds no such square.</p>";
    std::string html = "<h3>Square " + std::to_string(place.x) + ", " + std::to_string(place.z) + " of " +
                       StoredRoomLink(place.room, place.room < world.rooms.size()) + "</h3><table>";
    html += DetailsRow("Floor", Height(square->floor) + " (" + std::to_string(square->floor) + ")");
    html += DetailsRow("Ceiling", Height(square->ceiling) + " (" + std::to_string(square->ceiling) + ")");
    // A box below zero reads "none". The raw box word is shown beside the box, material and
    // blocking flag derived from it.
    const std::int32_t box = square->Box();
    html += DetailsRow("Box", (box < 0 ? std::string("none") : std::to_string(box)) + ", material " +
                                  std::to_string(square->Material()) + (square->Blocking() ? ", blocking" : "") +
                                  " (word " + base::HexDigits(square->boxWord) + ", our best knowledge)");
    // Byte 255 means there is no room below or above; any other value becomes a room link, told
    // whether that room exists.
    html += DetailsRow("Room below", square->roomBelowByte == 255
                                         ? std::string("none")
                                         : StoredRoomLink(square->roomBelowByte, square->roomBelowExists));
    html += DetailsRow("Room above", square->roomAboveByte == 255
                                         ? std::string("none")
                                         : StoredRoomLink(square->roomAboveByte, square->roomAboveExists));
    // A floor-data index of 0 reads as no floor data.
    html +=
        DetailsRow("Floor data", square->floorDataIndex == 0 ? std::string("none")
                                                             : "from word " + std::to_string(square->floorDataIndex));
    html += "</table>";
    // Each entry a paragraph of its own: in a table's cell, a long entry's
    // wrapped lines were drawn over the next.
    const std::size_t held = Held(square->firstEntry, square->entryCount, hidden.entries.size());
    // At most 16 entries, then a count: 20 held entries give 16 paragraphs and "… and 4 more".
    for (std::size_t e = 0; e < held && e < kMostShownEntries; ++e) {
        const world::FloorEntry& entry = hidden.entries[square->firstEntry + e];
        html += "<p>" + EntryWords(hidden, entry) + "<br>" + RawWords(hidden, entry) + "</p>";
    }
    if (held > kMostShownEntries) html += "<p>\u2026 and " + GroupedCount(held - kMostShownEntries) + " more</p>";
    return html;
}

namespace {

// The "Triggered by" row: every trigger square whose entry holds an action
// `names` accepts, a link each with the trigger's kind, up to a bound.
template <class Names>
std::string TriggeredByRow(const world::HiddenData& hidden, Names&& names) {
    // Walks every trigger place, keeping every match in the count but listing only the first 32.
    // So 40 matching places list 32, then "and 8 more".
    std::string places;
    std::size_t count = 0;
    // Whether each entry names the thing, found once: squares by the
    // thousand may share one trigger of thousands of actions.
    enum : std::uint8_t { kUnknown, kNames, kNamesNot };
    // One byte per entry caches the action scan, so places that share an entry scan its actions
    // only once.
    std::vector<std::uint8_t> naming(hidden.entries.size(), kUnknown);
    for (const world::TriggerPlace& place : hidden.triggers) {
        // A place that names an entry the file does not hold is skipped.
        if (place.entry >= hidden.entries.size()) continue;
        const world::FloorEntry& entry = hidden.entries[place.entry];
        if (naming[place.entry] == kUnknown) {
            bool found = false;
            const std::size_t held = Held(entry.firstAction, entry.actionCount, hidden.actions.size());
            for (std::size_t a = 0; a < held && !found; ++a) found = names(hidden.actions[entry.firstAction + a]);
            naming[place.entry] = found ? kNames : kNamesNot;
        }
        if (naming[place.entry] != kNames) continue;
        // The post-increment counts this place before comparing, so the 33rd match onward adds to
        // the count but not to the text.
        if (count++ < kMostTriggersListed)
            places +=
                (places.empty() ? "" : "<br>") + SquareLink(place) + ": " + world::TriggerKindName(entry.subFunction);
    }
    if (count > kMostTriggersListed) places += "<br>and " + GroupedCount(count - kMostTriggersListed) + " more";
    return DetailsRow("Triggered by", count == 0 ? std::string("no trigger") : places);
}

}  // namespace

// Item and look-at actions both name a level item by their parameter.
std::string TriggersOnItemHtml(const world::HiddenData& hidden, std::uint32_t levelItem) {
    return TriggeredByRow(hidden, [&](const world::TriggerAction& action) {
        return (action.action == world::trigger_action::kItem || action.action == world::trigger_action::kLookAt) &&
               action.parameter == levelItem;
    });
}

// Camera and current actions both name a camera by its index in the cameras list.
std::string TriggersOnCameraHtml(const world::HiddenData& hidden, std::uint32_t camera) {
    return TriggeredByRow(hidden, [&](const world::TriggerAction& action) {
        return (action.action == world::trigger_action::kCamera || action.action == world::trigger_action::kCurrent) &&
               action.parameter == camera;
    });
}

// Only flyby actions name a sequence.
std::string TriggersOnFlybyHtml(const world::HiddenData& hidden, std::uint32_t sequence) {
    return TriggeredByRow(hidden, [&](const world::TriggerAction& action) {
        return action.action == world::trigger_action::kFlyby && action.parameter == sequence;
    });
}

// Returns the square's outline and both diagonals as six segments. A square whose floor is the
// wall marker is drawn at the room's yBottom, since it has no floor height in steps.
std::vector<LineSegment> SquareOutline(const world::HiddenData& hidden, const world::World& world,
                                       const SquarePlace& place) {
    const world::Square* square = SquareOf(hidden, place);
    if (square == nullptr || place.room >= world.rooms.size()) return {};
    const world::WorldRoom& room = world.rooms[place.room];
    // The grid's x and z run along the world's x and z from the room's origin, kSquareUnits to a
    // side.
    const float x0 = static_cast<float>(room.originX) + place.x * world::kSquareUnits, x1 = x0 + world::kSquareUnits;
    const float z0 = static_cast<float>(room.originZ) + place.z * world::kSquareUnits, z1 = z0 + world::kSquareUnits;
    const float y = square->floor == world::kWallHeight
                        ? static_cast<float>(room.yBottom)
                        : static_cast<float>(static_cast<int>(square->floor) * world::kHeightStepUnits);
    const world::Vec3 a{x0, y, z0}, b{x1, y, z0}, c{x1, y, z1}, d{x0, y, z1};
    return {{a, b}, {b, c}, {c, d}, {d, a}, {a, c}, {b, d}};
}

// "square:4:2:7" splits at its first two colons into room 4, x 2 and z 7. A missing colon, a
// non-number, an x or z above 65535, or a square the level does not hold gives nothing. A third
// colon leaves text after z, so that fails too.
std::optional<SquarePlace> SquareOfLink(const world::HiddenData& hidden, const std::string& link) {
    constexpr std::string_view kPrefix = "square:";
    if (link.rfind(kPrefix, 0) != 0) return std::nullopt;
    const std::string_view rest = std::string_view(link).substr(kPrefix.size());
    const std::size_t first = rest.find(':'),
                      second = first == std::string_view::npos ? first : rest.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    std::uint32_t room = 0, x = 0, z = 0;
    if (!ParseNumber(rest.substr(0, first), &room) || !ParseNumber(rest.substr(first + 1, second - first - 1), &x) ||
        !ParseNumber(rest.substr(second + 1), &z) || x > 0xFFFF || z > 0xFFFF)
        return std::nullopt;
    const SquarePlace place{room, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(z)};
    if (SquareOf(hidden, place) == nullptr) return std::nullopt;
    return place;
}

}  // namespace level_view
