// The rows of the level view's Rooms, Items and Statics lists: each cell's
// text, the number it sorts by, the keys the typed filter reads, and what
// a row selects in the view.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "world/list_filter.h"
#include "world/world_listing.h"
#include "world/world_query.h"

namespace level_view {

enum class ListKind { Rooms, Items, Statics };

struct ListEntry {
    std::vector<std::string> cells;
    std::vector<double> sortKeys;  // one per cell
    world::ListKeys filterKeys;
    // What the row selects in the world the listing was made from; nothing
    // for an entry the world left out.
    std::optional<world::RayHit> target;
};

struct ListColumn {
    const char* title;
    int width;  // pixels
};

const std::vector<ListColumn>& ListColumns(ListKind kind);
std::vector<ListEntry> ListEntries(const world::LevelListing& listing, const world::World& world, ListKind kind);

// The positions in `entries` that `filter` keeps, sorted by `column`
// (ascending or not); equal keys keep the entries' order.
std::vector<std::size_t> ShownEntries(const std::vector<ListEntry>& entries, const world::ListFilter& filter,
                                      std::size_t column, bool ascending);

// Whether the row selects the same thing as `hit` (a room whatever its face).
bool EntrySelects(const ListEntry& entry, const world::RayHit& hit);

}  // namespace level_view
