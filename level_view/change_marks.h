// What a comparison with another version of the level draws over the
// version shown, as plain data: changed rooms outlined, changed squares
// marked at their floor, items and static meshes added, removed, moved
// or changed outlined in the colour of their change. An entry the version
// shown does not hold is a ghost: its box where it stands in the other
// version. A moved one has a line from where it stands in the other
// version to where it stands in this one.
#pragma once

#include <cstdint>
#include <vector>

#include "change_places.h"
#include "comparison/level_changes.h"
#include "highlight_overlay.h"

namespace level_view {

enum class MarkKind : std::uint8_t { Room, Square, Added, Removed, Moved, Changed };

struct ChangeMark {
    MarkKind kind = MarkKind::Changed;
    // Drawn from the other version: the entry is not in the one shown.
    bool ghost = false;
    // Where the entry stands (file units) in the version its lines come
    // from: a room's or square's centre, an item's or static's position.
    world::Vec3 at;
    // A move's other end: where it stands in the other version.
    world::Vec3 from;
    std::vector<LineSegment> lines;
};

// The marks of the changes of `comparison`, in its order, until their
// lines reach kMostOverlayLines. `shownIsSecond`: the version shown is
// the comparison's second level.
std::vector<ChangeMark> ChangeMarks(const comparison::LevelComparison& comparison, const VersionPlaces& shown,
                                    const VersionPlaces& other, bool shownIsSecond);

// The marks as lines over the picture, one group a kind (ghosts dimmer).
std::vector<OutlineGroup> ChangeOverlay(const std::vector<ChangeMark>& marks);
OutlineStyle MarkStyle(MarkKind kind, bool ghost);

}  // namespace level_view
