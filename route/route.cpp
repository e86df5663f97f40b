/*
 * Turns waypoint kinds and colours into the words and text the route file uses and back, and
 * builds a short label for a waypoint. Kind names are looked up by position in one table, so the
 * table's order must follow the WaypointKind enumerators.
 */
#include "route/route.h"

#include <cstdio>

namespace route {

namespace {

// KindName indexes this table by the enumerator's value and KindNamed casts a found index back to
// the enum, so reordering either the table or the enum breaks both.
constexpr const char* kKindNames[] = {"item", "static", "square", "trigger", "point"};

// Takes a digit of either case; -1 for any other character, which ColourFromText treats as a
// refusal.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

const char* KindName(WaypointKind kind) {
    return kKindNames[static_cast<int>(kind)];
}

// A linear search over the five names; the match is exact, so "Item" gives nothing.
std::optional<WaypointKind> KindNamed(std::string_view name) {
    for (int k = 0; k < static_cast<int>(std::size(kKindNames)); ++k)
        if (name == kKindNames[k]) return static_cast<WaypointKind>(k);
    return std::nullopt;
}

std::string ColourText(const Colour& colour) {
    // Eight bytes hold the '#', six digits and the terminating null; %02x writes lower-case
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return text;
}

std::optional<Colour> ColourFromText(std::string_view text) {
    // Example: "#FF8000" passes the length and '#' test, and its pairs give 255, 128 and 0.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint8_t channels[3];
    for (int c = 0; c < 3; ++c) {
        const int high = HexDigit(text[1 + 2 * c]);
        const int low = HexDigit(text[2 + 2 * c]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[c] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Colour{channels[0], channels[1], channels[2]};
}

std::string WaypointLabel(const Waypoint& waypoint) {
    // A title that is not empty wins over any derived label.
    if (!waypoint.title.empty()) return waypoint.title;
    switch (waypoint.kind) {
        case WaypointKind::Item:
            return "item " + std::to_string(waypoint.item);
        case WaypointKind::Static:
            return "static " + std::to_string(waypoint.index) + " of room " + std::to_string(waypoint.room);
        case WaypointKind::Square:
        case WaypointKind::Trigger:
            // A trigger at square (3, 4) gives "trigger 3, 4".
            return std::string(KindName(waypoint.kind)) + " " + std::to_string(waypoint.square[0]) + ", " +
                   std::to_string(waypoint.square[1]);
        case WaypointKind::Point:
            break;
    }
    // Point has no field of its own to name, so its label names only the room.
    return "point in room " + std::to_string(waypoint.room);
}

}  // namespace route
