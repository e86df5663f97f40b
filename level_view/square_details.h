// The square inspector (G): the square of a room's grid under a click, and
// what the details panel says of it (heights, box, rooms below and above,
// each floor-data entry in words with its raw words in hex), with links to
// the rooms, items and squares named. The details of an item, a camera, a
// sink and a flyby camera add the triggers that act on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "highlight_lines.h"
#include "world/hidden_data.h"
#include "world/world.h"

namespace level_view {

struct SquarePlace {
    std::uint32_t room = 0;
    std::uint16_t x = 0, z = 0;  // in the room's grid

    bool operator==(const SquarePlace&) const = default;
};

// The square of room `room` that holds `point` (file units); nothing
// outside the room's grid or the squares the file holds.
std::optional<SquarePlace> SquareAt(const world::HiddenData& hidden, const world::World& world, std::uint32_t room,
                                    const world::Vec3& point);

// HTML for the details panel; "square:R:X:Z" links select squares.
std::string SquareDetailsHtml(const world::HiddenData& hidden, const world::World& world, const SquarePlace& place);
// Rows for an item's details: the triggers that name item `levelItem`.
std::string TriggersOnItemHtml(const world::HiddenData& hidden, std::uint32_t levelItem);
// For a camera's or a sink's: the triggers that show camera `camera` or
// send the current toward it (both name it by its place in
// HiddenData::cameras).
std::string TriggersOnCameraHtml(const world::HiddenData& hidden, std::uint32_t camera);
// For a flyby camera's: the triggers that play flyby sequence `sequence`.
std::string TriggersOnFlybyHtml(const world::HiddenData& hidden, std::uint32_t sequence);

// The square's outline at its floor height; empty for a square not held.
std::vector<LineSegment> SquareOutline(const world::HiddenData& hidden, const world::World& world,
                                       const SquarePlace& place);

// The square the level holds at `place`; null for one it does not hold.
const world::Square* SquareOf(const world::HiddenData& hidden, const SquarePlace& place);

// The square a "square:R:X:Z" link names, if the level holds it.
std::optional<SquarePlace> SquareOfLink(const world::HiddenData& hidden, const std::string& link);

}  // namespace level_view
