// What is selected in the level view, one thing at a time: a room's face,
// a static mesh or an item met by a click (world::RayHit), a square of a
// room's grid (the square tool), or a marker. The session holds it; the
// tool of its kind outlines and explains it.
#pragma once

#include <variant>

#include "marker_shapes.h"
#include "square_details.h"
#include "world/world_query.h"

namespace level_view {

using Selection = std::variant<std::monostate, world::RayHit, SquarePlace, MarkerRef>;

inline bool Empty(const Selection& selection) {
    return std::holds_alternative<std::monostate>(selection);
}

// The hit selected, if a hit is.
inline const world::RayHit* HitOf(const Selection& selection) {
    return std::get_if<world::RayHit>(&selection);
}

// The same thing: the same kind and index (for a room, the same face too).
bool SameHit(const world::RayHit& a, const world::RayHit& b);
bool SameSelection(const Selection& a, const Selection& b);

}  // namespace level_view
