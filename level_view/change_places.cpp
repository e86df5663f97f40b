/*
 * Indexes one version's world and hidden data so that comparison entries can be found in it. The
 * constructor builds three lookups: item placements by the level's item number, statics by room
 * and place in room, and lights by room and their order within that room. SelectionOf checks each
 * index part's range and turns the entry into a ray hit, square or marker as the view selects it.
 * It returns nothing when this version lacks the entry. BoxAbout and PointOf frame places given
 * only as record points.
 */
#include "change_places.h"

#include "list_entries.h"
#include "square_details.h"

namespace level_view {

namespace {

// A signed index fits only when it is not negative and lies below `size`; once the sign is
// checked, the unsigned cast cannot wrap.
bool Fits(std::int64_t value, std::size_t size) {
    return value >= 0 && static_cast<std::uint64_t>(value) < size;
}

}  // namespace

VersionPlaces::VersionPlaces(const world::World& world, const world::HiddenData& hidden)
    : world_(world), hidden_(hidden) {
    for (std::size_t p = 0; p < world.items.size(); ++p) {
        const std::uint32_t item = world.items[p].item;
        // The world holds each item once, so the list grows no longer than the items placed.
        if (item >= itemPlacements_.size()) {
            // An item number far past the count is skipped rather than growing the vector up to
            // it. With 100 placements, numbers above 1224 are not recorded, so ItemPlacement gives
            // nothing for them.
            if (item > world.items.size() * 2 + 1024) continue;
            itemPlacements_.resize(item + std::size_t{1}, -1);
        }
        // If the same item number is placed twice, the later placement overwrites the earlier one.
        itemPlacements_[item] = static_cast<std::int64_t>(p);
    }
    for (std::size_t p = 0; p < world.statics.size(); ++p)
        staticPlacements_.emplace(std::make_pair(world.statics[p].room, world.statics[p].indexInRoom),
                                  static_cast<std::uint32_t>(p));
    std::map<std::uint32_t, std::uint32_t> placeInRoom;
    for (std::size_t l = 0; l < hidden.lights.size(); ++l) {
        const std::uint32_t room = hidden.lights[l].room;
        // placeInRoom counts lights per room in HiddenData order, so the third light of room 5 is
        // keyed {5, 2}.
        lights_.emplace(std::make_pair(room, placeInRoom[room]++), static_cast<std::uint32_t>(l));
    }
}

std::optional<std::uint32_t> VersionPlaces::ItemPlacement(std::int64_t item) const {
    // The -1 filler marks item numbers that have no placement.
    if (!Fits(item, itemPlacements_.size()) || itemPlacements_[static_cast<std::size_t>(item)] < 0) return std::nullopt;
    return static_cast<std::uint32_t>(itemPlacements_[static_cast<std::size_t>(item)]);
}

std::optional<std::uint32_t> VersionPlaces::StaticPlacement(std::int64_t room, std::int64_t place) const {
    // Values outside 32 bits cannot be keys, so they are refused before the cast could wrap them.
    if (room < 0 || place < 0 || room > UINT32_MAX || place > UINT32_MAX) return std::nullopt;
    const auto found = staticPlacements_.find({static_cast<std::uint32_t>(room), static_cast<std::uint32_t>(place)});
    if (found == staticPlacements_.end()) return std::nullopt;
    return found->second;
}

std::optional<Selection> VersionPlaces::SelectionOf(comparison::ChangeKind kind,
                                                    const comparison::EntryIndex& index) const {
    using comparison::ChangeKind;
    if (!index.Present()) return std::nullopt;
    const std::int64_t first = index.at[0];
    switch (kind) {
        case ChangeKind::Item:
            if (const auto placed = ItemPlacement(first)) {
                const world::ItemPlacement& item = world_.items[*placed];
                return SelectionTarget(world::HitKind::Item, *placed, item.room, item.position);
            }
            break;
        case ChangeKind::Static:
            // A static's index needs two parts: the room, then the place in that room.
            if (index.parts < 2) break;
            if (const auto placed = StaticPlacement(first, index.at[1])) {
                const world::StaticPlacement& placement = world_.statics[*placed];
                return SelectionTarget(world::HitKind::Static, *placed, placement.room, placement.position);
            }
            break;
        case ChangeKind::Room:
            if (Fits(first, world_.rooms.size())) {
                const world::WorldRoom& room = world_.rooms[static_cast<std::size_t>(first)];
                const world::Vec3 centre =
                    room.bounds.empty() ? world::Vec3{} : (room.bounds.min + room.bounds.max) * 0.5f;
                world::RayHit hit = SelectionTarget(world::HitKind::Room, static_cast<std::uint32_t>(first),
                                                    static_cast<std::uint32_t>(first), centre);
                // A face index equal to the face count names no face, so the hit stands for the
                // whole room.
                hit.face = static_cast<std::uint32_t>(room.faces.size());  // the room, no face of its own
                return hit;
            }
            break;
        case ChangeKind::Square: {
            // A square index is a room and two 16-bit coordinates; each part is range-checked
            // before narrowing, so a coordinate of 65536 is refused rather than wrapped to 0.
            if (index.parts < 3 || !Fits(first, UINT32_MAX) || !Fits(index.at[1], UINT16_MAX + 1u) ||
                !Fits(index.at[2], UINT16_MAX + 1u))
                break;
            const SquarePlace place{static_cast<std::uint32_t>(first), static_cast<std::uint16_t>(index.at[1]),
                                    static_cast<std::uint16_t>(index.at[2])};
            // The square counts only when the hidden data holds it.
            if (SquareOf(hidden_, place) != nullptr) return place;
            break;
        }
        case ChangeKind::Camera:
        case ChangeKind::Sink:
            if (Fits(first, hidden_.cameras.size())) {
                const bool sink = hidden_.cameras[static_cast<std::size_t>(first)].sink;
                // Camera and sink changes both look in the cameras; the camera's own sink flag
                // picks the marker kind, not the change kind.
                return MarkerRef{sink ? MarkerKind::Sink : MarkerKind::Camera, static_cast<std::uint32_t>(first), 0};
            }
            break;
        case ChangeKind::SoundSource:
            if (Fits(first, hidden_.soundSources.size()))
                return MarkerRef{MarkerKind::Sound, static_cast<std::uint32_t>(first), 0};
            break;
        case ChangeKind::Ai:
            if (Fits(first, hidden_.aiObjects.size()))
                return MarkerRef{MarkerKind::Ai, static_cast<std::uint32_t>(first), 0};
            break;
        case ChangeKind::Light: {
            // A light's index is a room and the light's order within it, matching the keys built
            // in the constructor.
            if (index.parts < 2 || !Fits(first, UINT32_MAX + std::size_t{1}) ||
                !Fits(index.at[1], UINT32_MAX + std::size_t{1}))
                break;
            const auto found =
                lights_.find({static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(index.at[1])});
            if (found != lights_.end()) return MarkerRef{MarkerKind::Light, found->second, 0};
            break;
        }
        case ChangeKind::Flyby:
            // Flybys are matched by sequence number, not by position in the list; the first match
            // that has cameras is taken, and a match without cameras is passed over.
            for (std::size_t s = 0; s < hidden_.flybys.size(); ++s)
                if (hidden_.flybys[s].sequence == first && !hidden_.flybys[s].cameras.empty())
                    return MarkerRef{MarkerKind::Flyby, static_cast<std::uint32_t>(s), 0};
            break;
        default:
            break;
    }
    return std::nullopt;
}

world::Bounds BoxAbout(const world::Vec3& point) {
    world::Bounds box;
    // Reaching 1024 each way gives a box 2048 units on each side, centred on the point.
    box.Add(point - world::Vec3{1024, 1024, 1024});
    box.Add(point + world::Vec3{1024, 1024, 1024});
    return box;
}

world::Vec3 PointOf(const records::Point& point) {
    return {static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)};
}

}  // namespace level_view
