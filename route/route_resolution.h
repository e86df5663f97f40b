// A route against a level, which may be another version of the level it
// was made on: each waypoint looked for again.
//
// - An item is found when its index holds an item of its type within a
//   unit of where it stood; moved to the item of its type nearest to where
//   it stood, within three squares (3,072 units), when one is there (the
//   same index at another place, or another index); missing otherwise. A
//   waypoint that names no type is found or moved by its index alone.
// - A static mesh is found and moved the same way among the static meshes
//   of its room, by its static mesh id.
// - A square is found when its room's grid holds it, and where it stood
//   lies on it; moved when the grid holds it elsewhere (the room has
//   moved); missing when the room or the square is not there. A trigger
//   is a square that must hold a trigger.
// - A point is found when its room is there, missing otherwise.
// Nothing is dropped: a missing waypoint stays in the route, marked, at the
// place it was saved with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/level_records.h"
#include "route/nearest_places.h"
#include "route/route.h"
#include "world/hidden_data.h"

namespace route {

enum class WaypointStatus : std::uint8_t { Found, Moved, Missing };
// "found", "moved", "missing".
const char* StatusName(WaypointStatus status);

inline constexpr double kSameSpot = 1.0;                    // units
inline constexpr double kMovedRadius = 3.0 * kSquareUnits;  // three squares

// What a waypoint names in the level as it is now.
struct Resolved {
    WaypointStatus status = WaypointStatus::Missing;
    // Where it stands now; as saved when missing.
    std::uint32_t room = 0;
    Position position;
    // An item's index and object id now; a static mesh's place in its room
    // and static mesh id now.
    std::uint32_t item = 0;
    std::int16_t type = 0;
    std::uint32_t index = 0;
    std::uint16_t mesh = 0;
    // Why it moved or is missing, in words ("item 12 is of type 9 now").
    std::string why;

    bool operator==(const Resolved&) const = default;
};

// A level that routes are resolved against: its records and hidden data
// (both borrowed: they outlive it), and the places of its items and static
// meshes, gathered once.
class RouteLevel {
public:
    RouteLevel(const records::LevelRecords& records, const world::HiddenData& hidden);

    Resolved Resolve(const Waypoint& waypoint) const;

    const records::LevelRecords& Records() const { return records_; }
    const world::HiddenData& Hidden() const { return hidden_; }

private:
    Resolved ResolveItem(const Waypoint& waypoint) const;
    Resolved ResolveStatic(const Waypoint& waypoint) const;
    Resolved ResolveSquare(const Waypoint& waypoint) const;

    const records::LevelRecords& records_;
    const world::HiddenData& hidden_;
    NearestPlaces items_;    // by object id
    NearestPlaces statics_;  // by room and static mesh id
    std::size_t itemCount_ = 0;
};

std::vector<Resolved> ResolveRoute(const Route& route, const RouteLevel& level);

// The waypoint as the level holds it now: a moved one takes its new room,
// place and index; a found or missing one stays as it is.
Waypoint AsItStandsNow(const Waypoint& waypoint, const Resolved& resolved);

// Whether the route names the level it is resolved against: no level named
// (or no digest of the level to compare), the same bytes, or other bytes.
enum class LevelMatch : std::uint8_t { Unknown, Same, Other };
LevelMatch MatchLevel(const Route& route, const std::string& levelSha256);

}  // namespace route
