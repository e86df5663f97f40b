// A route through a level: waypoints in order, each naming something of
// the level (an item, a static mesh, a square, a trigger's square, or a
// point of a room) with where it stood, a title, a note, a colour and a
// mark for being done. Plain data, no GL: read from and written to its own
// JSON file (route_file.h), resolved against a level (route_resolution.h),
// edited with undo (route_editor.h).
//
// Keys of the file that this program does not know are kept beside what
// they belong to (the route, its level, each waypoint) and written back
// when the route is saved, so another program's data survives a round trip.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "world/square_units.h"

namespace route {

using Json = nlohmann::ordered_json;

enum class WaypointKind : std::uint8_t { Item, Static, Square, Trigger, Point };

// The word the file names each kind by ("item", "static", ...).
const char* KindName(WaypointKind kind);
std::optional<WaypointKind> KindNamed(std::string_view name);

// A place in file units (x east, y down, z north).
struct Position {
    std::int32_t x = 0, y = 0, z = 0;

    bool operator==(const Position&) const = default;
};

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;

    bool operator==(const Colour&) const = default;
};
// "#rrggbb", lower case.
std::string ColourText(const Colour& colour);
// From "#rrggbb" (either case); nothing for any other text.
std::optional<Colour> ColourFromText(std::string_view text);

struct Waypoint {
    WaypointKind kind = WaypointKind::Point;
    std::uint32_t room = 0;
    Position position;  // where it stood when the route was made
    // An item: its index in the level's items and its object id (another
    // program may leave the id out).
    std::uint32_t item = 0;
    std::optional<std::int16_t> type;
    // A static mesh: its place in its room's list, and the id of its
    // static mesh record (may be left out).
    std::uint32_t index = 0;
    std::optional<std::uint16_t> mesh;
    // A square or a trigger: the square's place in its room's grid.
    std::array<std::uint32_t, 2> square{};
    std::string title;
    std::string note;
    std::optional<Colour> colour;
    bool done = false;
    Json unknown = Json::object();  // keys of the file this program does not know

    bool operator==(const Waypoint&) const = default;
};

// The level a route was made on: its file name and the SHA-256 of its
// bytes, as 64 lower-case hexadecimal digits.
struct LevelName {
    std::string name;
    std::string sha256;
    Json unknown = Json::object();

    bool operator==(const LevelName&) const = default;
};

struct Route {
    std::optional<LevelName> level;
    std::vector<Waypoint> waypoints;
    Json unknown = Json::object();

    bool operator==(const Route&) const = default;
};

using world::kSquareUnits;

inline constexpr const char* kRouteFormat = "tr4scope-route";
inline constexpr int kRouteVersion = 1;
inline constexpr const char* kRouteExtension = ".tr4route";

// A short line naming the waypoint for lists and messages: its title, or
// its kind and what it names ("item 12", "square 3, 4").
std::string WaypointLabel(const Waypoint& waypoint);

}  // namespace route
