// The rows of the level view's lists (rooms, items, statics, and the
// hidden data's triggers, cameras, flyby cameras, sound sources, lights
// and AI objects): each cell's text, the number it sorts by, the keys the
// typed filter reads, and what a row selects in the view.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "marker_shapes.h"
#include "selection.h"
#include "square_details.h"
#include "world/list_filter.h"
#include "world/world_listing.h"
#include "world/world_query.h"

namespace level_view {

// The level's own lists, then the changes a comparison with another version
// found (a tab of its own while a comparison is made: change_rows.h).
enum class ListKind { Rooms, Items, Statics, Triggers, Cameras, Flybys, Sounds, Lights, Ai, Changes };
inline constexpr std::size_t kListKinds = 9;  // the level's own

struct ListEntry {
    std::vector<std::string> cells;
    std::vector<double> sortKeys;  // one per cell
    world::ListKeys filterKeys;
    // What the row selects in the world the listing was made from; nothing
    // for an entry the world left out.
    std::optional<world::RayHit> target;
    // Or the square (a trigger's) or the marker it names.
    std::optional<SquarePlace> square;
    std::optional<MarkerRef> marker;
    // Or a place to frame where nothing can be selected (an entry of the
    // other version of the level).
    std::optional<world::Bounds> place;
};

struct ListColumn {
    const char* title;
    int width;  // the least width in pixels; wider when its texts need it
};

// What selecting `kind` `index` of room `room` at `point` selects: the hit
// a click on it would give, for rows and changes that name a thing.
world::RayHit SelectionTarget(world::HitKind kind, std::uint32_t index, std::uint32_t room, const world::Vec3& point);

const std::vector<ListColumn>& ListColumns(ListKind kind);
// Rows of the rooms, items and statics (other kinds: none); items' types
// shown and filtered by their names in `names` ("0 LARA").
std::vector<ListEntry> ListEntries(const world::LevelListing& listing, const world::World& world, ListKind kind,
                                   const world::ObjectTypeNames& names = world::ObjectTypeNames::BuiltIn());
// Rows of the hidden data's kinds (rooms, items and statics: none); AI
// objects' types shown and filtered by their names in `names`, as items'.
std::vector<ListEntry> HiddenListEntries(const world::HiddenData& hidden, ListKind kind,
                                         const world::ObjectTypeNames& names = world::ObjectTypeNames::BuiltIn());

// The positions in `entries` that `filter` keeps, sorted by `column`
// (ascending or not); equal keys keep the entries' order.
std::vector<std::size_t> ShownEntries(const std::vector<ListEntry>& entries, const world::ListFilter& filter,
                                      std::size_t column, bool ascending);

using world::PositionKey;

// Whether the row selects the same thing as `selection`: the same hit (a
// room whatever its face), square or marker; no row selects nothing.
bool EntrySelects(const ListEntry& entry, const Selection& selection);

}  // namespace level_view
