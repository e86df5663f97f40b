// Squares marked by what their floor data holds (T): triggers, death,
// climbable walls, monkey bars and slopes, each kind in its colour, drawn
// as the square's outline and diagonals at its floor height, with a legend.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "highlight_lines.h"
#include "world/hidden_data.h"
#include "world/world.h"

namespace level_view {

enum class SquareKind : std::uint8_t { Trigger, Death, ClimbableWalls, MonkeyBars, Slope };
inline constexpr std::size_t kSquareKinds = 5;

struct KindColour {
    float r, g, b;
};

const char* SquareKindName(SquareKind kind);
KindColour SquareKindColour(SquareKind kind);

// The lines of every marked square of the rooms shown (all when `shown`
// is empty), by kind, until they reach kMostOverlayLines together. A
// square holding several kinds is marked by the first of death, trigger,
// monkey bars, climbable walls, slope.
std::array<std::vector<LineSegment>, kSquareKinds> SquareTintLines(const world::HiddenData& hidden,
                                                                   const world::World& world,
                                                                   const std::vector<bool>& shown);

}  // namespace level_view
