/*
 * Finds the squares whose floor-data entries hold a trigger, death, climbable walls, monkey bars
 * or a slope. It turns each into an inset outline with diagonals, put in that kind's list, and
 * names and colours each kind for the legend. SquareTintLines walks the rooms that both the hidden
 * data and the world hold and skips rooms not shown, wall squares and squares without entries.
 * KindOf picks the one kind a square is marked with, and adding stops once the segment total
 * across all kinds reaches kMostOverlayLines.
 */
#include "square_tints.h"

#include <algorithm>
#include <optional>

#include "world/square_units.h"

namespace level_view {

namespace {

// The drawn square is kSquareUnits − 96 wide, 48 units in from each edge.
constexpr float kInset = 48.0f;  // the outline stays inside the square, clear of its neighbours'

// Scans every held entry of the square, then picks by a fixed order. A square with both a trigger
// and a slope gives Trigger; one with none of these functions gives nothing and is not drawn.
// Split functions count as slopes.
std::optional<SquareKind> KindOf(const world::HiddenData& hidden, const world::Square& square) {
    using namespace world::floor_function;
    bool trigger = false, death = false, climb = false, monkey = false, slope = false;
    for (std::uint32_t e = 0; e < square.entryCount; ++e) {
        const std::size_t at = static_cast<std::size_t>(square.firstEntry) + e;
        if (at >= hidden.entries.size()) break;
        const std::uint8_t function = hidden.entries[at].function;
        trigger |= function == kTrigger;
        death |= function == kDeath;
        climb |= function == kClimbableWalls;
        monkey |= function == kMonkeyBars;
        slope |=
            function == kFloorSlope || function == kCeilingSlope || (function >= kFirstSplit && function <= kLastSplit);
    }
    if (death) return SquareKind::Death;
    if (trigger) return SquareKind::Trigger;
    if (monkey) return SquareKind::MonkeyBars;
    if (climb) return SquareKind::ClimbableWalls;
    if (slope) return SquareKind::Slope;
    return std::nullopt;
}

}  // namespace

// Names for the legend; a value outside the enum reads "square".
const char* SquareKindName(SquareKind kind) {
    switch (kind) {
        case SquareKind::Trigger:
            return "trigger";
        case SquareKind::Death:
            return "death";
        case SquareKind::ClimbableWalls:
            return "climbable walls";
        case SquareKind::MonkeyBars:
            return "monkey bars";
        case SquareKind::Slope:
            return "slope";
    }
    return "square";
}

// Red, green and blue from 0 to 1; a value outside the enum is white.
KindColour SquareKindColour(SquareKind kind) {
    switch (kind) {
        case SquareKind::Trigger:
            return {1.0f, 0.9f, 0.1f};
        case SquareKind::Death:
            return {1.0f, 0.15f, 0.1f};
        case SquareKind::ClimbableWalls:
            return {0.2f, 0.9f, 0.3f};
        case SquareKind::MonkeyBars:
            return {0.8f, 0.3f, 1.0f};
        case SquareKind::Slope:
            return {0.5f, 0.7f, 1.0f};
    }
    return {1, 1, 1};
}

// The bound is checked before each square, and each square adds six segments, so the total can
// pass kMostOverlayLines by at most five.
std::array<std::vector<LineSegment>, kSquareKinds> SquareTintLines(const world::HiddenData& hidden,
                                                                   const world::World& world,
                                                                   const std::vector<bool>& shown) {
    std::array<std::vector<LineSegment>, kSquareKinds> lines;
    std::size_t total = 0;
    const std::size_t rooms = std::min(hidden.rooms.size(), world.rooms.size());
    for (std::size_t r = 0; r < rooms && total < kMostOverlayLines; ++r) {
        // An empty mask means every room is shown; a room past the mask's end counts as hidden.
        if (!shown.empty() && (r >= shown.size() || !shown[r])) continue;
        const world::RoomSquares& squares = hidden.rooms[r];
        const world::WorldRoom& room = world.rooms[r];
        for (const world::Square& square : squares.squares) {
            if (total >= kMostOverlayLines) break;
            // A square at the wall marker has no floor to draw on and is skipped, as is one with
            // no entries.
            if (square.entryCount == 0 || square.floor == world::kWallHeight) continue;
            const std::optional<SquareKind> kind = KindOf(hidden, square);
            if (!kind) continue;
            const float x0 = static_cast<float>(room.originX) + square.x * world::kSquareUnits + kInset;
            const float z0 = static_cast<float>(room.originZ) + square.z * world::kSquareUnits + kInset;
            const float x1 = x0 + world::kSquareUnits - 2 * kInset, z1 = z0 + world::kSquareUnits - 2 * kInset;
            // The floor in steps times the step size; wall squares never reach here.
            const float y = static_cast<float>(square.floor) * world::kHeightStepUnits;
            const world::Vec3 a{x0, y, z0}, b{x1, y, z0}, c{x1, y, z1}, d{x0, y, z1};
            // The enum's value indexes the list, so SquareKind's five values must stay in step
            // with kSquareKinds.
            auto& out = lines[static_cast<std::size_t>(*kind)];
            out.insert(out.end(), {{a, b}, {b, c}, {c, d}, {d, a}, {a, c}, {b, d}});
            total += 6;
        }
    }
    return lines;
}

}  // namespace level_view
