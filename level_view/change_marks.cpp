/*
 * Turns a level comparison into marks drawn over the version shown. ChangeMarks walks the changes
 * in order and keeps only rooms, squares, items and statics. It finds each one in the shown
 * version, or else, as a ghost, in the other, and outlines it through Outline. It stops once the
 * lines reach kMostOverlayLines. ChangeOverlay then gathers the marks' lines into groups by kind
 * and ghostliness, each styled by MarkStyle, whose table follows MarkKind's order.
 */
#include "change_marks.h"

#include <array>

#include "square_details.h"

namespace level_view {

namespace {

using comparison::ChangeKind;
using comparison::ChangeType;

// Where a selection of a room, item or static stands.
world::Vec3 PlaceOf(const VersionPlaces& version, const world::RayHit& hit) {
    const world::World& world = version.World();
    switch (hit.kind) {
        case world::HitKind::Item:
            return world.items[hit.index].position;
        case world::HitKind::Static:
            return world.statics[hit.index].position;
        case world::HitKind::Room:
            break;
    }
    // Reached only for rooms; a room with an empty box is placed at the origin.
    const world::Bounds& box = world.rooms[hit.index].bounds;
    return box.empty() ? world::Vec3{} : (box.min + box.max) * 0.5f;
}

world::Vec3 Centre(const std::vector<LineSegment>& lines) {
    world::Bounds box;
    for (const LineSegment& line : lines) {
        box.Add(line.from);
        box.Add(line.to);
    }
    return box.empty() ? world::Vec3{} : (box.min + box.max) * 0.5f;
}

MarkKind KindOf(const comparison::Change& change) {
    if (change.kind == ChangeKind::Room) return MarkKind::Room;
    if (change.kind == ChangeKind::Square) return MarkKind::Square;
    // Rooms and squares keep a kind of their own whatever the change; items and statics take the
    // kind of their change type.
    switch (change.change) {
        case ChangeType::Added:
            return MarkKind::Added;
        case ChangeType::Removed:
            return MarkKind::Removed;
        case ChangeType::Moved:
            return MarkKind::Moved;
        case ChangeType::Changed:
            break;
    }
    return MarkKind::Changed;
}

// The lines of a selection in its version, and where it stands.
bool Outline(const VersionPlaces& version, const Selection& selection, ChangeMark& mark) {
    if (const world::RayHit* hit = HitOf(selection)) {
        mark.lines = HighlightLines(version.World(), *hit, OutlineOf::Whole);
        mark.at = PlaceOf(version, *hit);
    } else if (const SquarePlace* square = std::get_if<SquarePlace>(&selection)) {
        mark.lines = SquareOutline(version.Hidden(), version.World(), *square);
        mark.at = Centre(mark.lines);
    }
    // A selection that yields no lines, or is neither a hit nor a square, returns false, and the
    // caller drops that mark.
    return !mark.lines.empty();
}

}  // namespace

std::vector<ChangeMark> ChangeMarks(const comparison::LevelComparison& comparison, const VersionPlaces& shown,
                                    const VersionPlaces& other, bool shownIsSecond) {
    std::vector<ChangeMark> marks;
    std::size_t lines = 0;
    for (const comparison::Change& change : comparison.changes) {
        // The cap is checked before each change, so the last mark kept may take the total past
        // kMostOverlayLines.
        if (lines >= kMostOverlayLines) break;
        switch (change.kind) {
            case ChangeKind::Room:
            case ChangeKind::Square:
            case ChangeKind::Item:
            case ChangeKind::Static:
                break;
            default:
                continue;
        }
        // The comparison's two sides are swapped by which level is shown, so `here` always names
        // the shown version's entry.
        const comparison::EntryIndex& here = shownIsSecond ? change.b : change.a;
        const comparison::EntryIndex& there = shownIsSecond ? change.a : change.b;
        const std::optional<Selection> inShown = shown.SelectionOf(change.kind, here);
        const std::optional<Selection> inOther = other.SelectionOf(change.kind, there);
        ChangeMark mark;
        mark.kind = KindOf(change);
        if (inShown) {
            if (!Outline(shown, *inShown, mark)) continue;
        } else if (inOther) {
            // Found only in the other version: drawn where it stands there, as a ghost.
            mark.ghost = true;
            if (!Outline(other, *inOther, mark)) continue;
        } else {
            continue;
        }
        // Only a moved entry found in both versions as a ray hit gets the extra line from its
        // place in the other version to its place here.
        if (mark.kind == MarkKind::Moved && inShown && inOther) {
            if (const world::RayHit* hit = HitOf(*inOther)) {
                mark.from = PlaceOf(other, *hit);
                mark.lines.push_back({mark.from, mark.at});
            }
        }
        // Lines are counted after the move line is added, so that line counts toward the cap.
        lines += mark.lines.size();
        marks.push_back(std::move(mark));
    }
    return marks;
}

OutlineStyle MarkStyle(MarkKind kind, bool ghost) {
    static constexpr std::array<OutlineStyle, 6> kStyles{{
        {0.35f, 0.6f, 1.0f, 1.5f},  // room: blue
        {0.95f, 0.3f, 0.9f, 1.5f},  // square: magenta
        {0.2f, 1.0f, 0.3f, 2.0f},   // added: green
        {1.0f, 0.25f, 0.2f, 2.0f},  // removed: red
        {0.2f, 0.9f, 1.0f, 2.0f},   // moved: cyan
        {1.0f, 0.6f, 0.1f, 2.0f},   // changed: orange
    }};
    // The kind's numeric value indexes the table, so the table's six rows must follow MarkKind's
    // order.
    OutlineStyle style = kStyles[static_cast<std::size_t>(kind)];
    // Ghosts keep their hue at 55% of each channel, and their fourth value drops to 1.
    if (ghost) style = {style.r * 0.55f, style.g * 0.55f, style.b * 0.55f, 1.0f};
    return style;
}

std::vector<OutlineGroup> ChangeOverlay(const std::vector<ChangeMark>& marks) {
    // One group a kind and ghostliness, in the order of the kinds.
    std::array<OutlineGroup, 12> groups;
    // Group g holds kind g / 2, with its ghosts at odd g: six kinds times two. For example, a
    // ghost Moved mark (kind 4) goes into group 4 × 2 + 1 = 9.
    for (std::size_t g = 0; g < groups.size(); ++g)
        groups[g].style = MarkStyle(static_cast<MarkKind>(g / 2), g % 2 == 1);
    for (const ChangeMark& mark : marks) {
        std::vector<LineSegment>& into = groups[static_cast<std::size_t>(mark.kind) * 2 + (mark.ghost ? 1 : 0)].lines;
        into.insert(into.end(), mark.lines.begin(), mark.lines.end());
    }
    std::vector<OutlineGroup> drawn;
    for (OutlineGroup& group : groups)
        if (!group.lines.empty()) drawn.push_back(std::move(group));
    return drawn;
}

}  // namespace level_view
