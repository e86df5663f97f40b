// Where the entries a comparison names stand in one version of the level:
// the item, static mesh, room, square or marker an entry's index names,
// as the level view selects it, and its box. Plain data over the world and
// the hidden data of that version; every index is checked (a comparison
// may name entries the world left out).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "comparison/level_changes.h"
#include "selection.h"
#include "world/hidden_data.h"
#include "world/world.h"

namespace level_view {

class VersionPlaces {
public:
    // Borrows both; they must outlive it.
    VersionPlaces(const world::World& world, const world::HiddenData& hidden);

    const world::World& World() const { return world_; }
    const world::HiddenData& Hidden() const { return hidden_; }

    // What selecting the entry `index` of `kind` selects in this version;
    // nothing for a kind that has no place (a page, a mesh) or an entry
    // this version does not hold.
    std::optional<Selection> SelectionOf(comparison::ChangeKind kind, const comparison::EntryIndex& index) const;
    // The placement in World::items of the level's item `item`, in
    // World::statics of static `place` of room `room`.
    std::optional<std::uint32_t> ItemPlacement(std::int64_t item) const;
    std::optional<std::uint32_t> StaticPlacement(std::int64_t room, std::int64_t place) const;

private:
    const world::World& world_;
    const world::HiddenData& hidden_;
    std::vector<std::int64_t> itemPlacements_;  // by the level's item index; -1 where none
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> staticPlacements_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> lights_;  // [room, place] to HiddenData::lights
};

// A box of 2 x 2 x 2 squares about a point in file units, to frame it.
world::Bounds BoxAbout(const world::Vec3& point);
world::Vec3 PointOf(const records::Point& point);

}  // namespace level_view
