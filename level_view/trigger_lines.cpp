/*
 * Finds the lines from trigger squares to what their actions act on. Lines walks hidden.triggers
 * and keeps each place the place filter accepts. It takes the middle of that square's floor and
 * pairs it with each wanted end of the place's entry, as found by EndFinder, which works out each
 * entry's ends once and caches them. The three public finders differ only in the place and end
 * filters they pass. TriggerLineGroups then splits the lines into one styled group per action.
 * Both the ends of one entry and the total are capped at kMostOverlayLines.
 */
#include "trigger_lines.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

namespace level_view {

namespace {

using namespace world::trigger_action;

// Turns a file position into the float vector that lines are drawn with.
world::Vec3 At(const world::Position& position) {
    return world::Vec3{static_cast<float>(position.x), static_cast<float>(position.y), static_cast<float>(position.z)};
}

// One action's end point, kept with its action code and target so that end filters can compare
// targets.
struct End {
    world::Vec3 to;
    std::uint8_t action = 0;
    TriggerTarget target;
};

// The ends of each trigger entry's actions that are wanted, found once for
// each entry: squares by the thousand may share one trigger of thousands
// of actions.
class EndFinder {
public:
    // Builds the lookups once for each finder. emplace keeps the first placement when an item
    // number is placed twice, and a flyby with no cameras gets no entry, so its actions draw
    // nothing. ends_ starts with one empty slot per entry.
    EndFinder(const world::HiddenData& hidden, const world::World& world, std::function<bool(const End&)> wanted)
        : hidden_(hidden), wanted_(std::move(wanted)), ends_(hidden.entries.size()) {
        for (const world::ItemPlacement& item : world.items) items_.emplace(item.item, item.position);
        for (const world::FlybySequence& flyby : hidden.flybys)
            if (!flyby.cameras.empty()) flybys_.emplace(flyby.sequence, At(flyby.cameras.front().position));
    }

    // entry must be below hidden.entries.size(), which Lines checks. The reference stays valid
    // because ends_ is never resized after construction.
    const std::vector<End>& Ends(std::uint32_t entry) {
        std::optional<std::vector<End>>& ends = ends_[entry];
        if (!ends) ends = Find(hidden_.entries[entry]);
        return *ends;
    }

private:
    std::vector<End> Find(const world::FloorEntry& entry) const {
        std::vector<End> ends;
        // Clips the action range to the actions list. For example, firstAction 10 with actionCount
        // 8 and 15 actions gives held 5, and a first action past the end gives 0.
        const std::size_t first = entry.firstAction, size = hidden_.actions.size();
        const std::size_t held = first < size ? std::min<std::size_t>(entry.actionCount, size - first) : 0;
        for (std::size_t a = 0; a < held && ends.size() < kMostOverlayLines; ++a) {
            const std::optional<End> end = EndOf(hidden_.actions[first + a]);
            // The filter is applied before caching; that holds because wanted_ is fixed for the
            // finder's whole life.
            if (end && wanted_(*end)) ends.push_back(*end);
        }
        return ends;
    }

    std::optional<End> EndOf(const world::TriggerAction& action) const {
        // An action marked as having no target draws no line.
        if (!action.targetExists) return std::nullopt;
        const std::uint32_t p = action.parameter;
        switch (action.action) {
            // Activating and looking at both end at the item whose number is the parameter, placed
            // at its first placement.
            case kItem:
            case kLookAt: {
                const auto item = items_.find(p);
                if (item == items_.end()) return std::nullopt;
                return End{item->second, action.action, {TriggerTarget::Kind::Item, p}};
            }
            // Camera and current actions index hidden.cameras; an index out of range draws
            // nothing.
            case kCamera:
            case kCurrent:
                if (p >= hidden_.cameras.size()) return std::nullopt;
                return End{At(hidden_.cameras[p].position), action.action, {TriggerTarget::Kind::Camera, p}};
            // The parameter is a sequence number, and the end is that sequence's first camera.
            case kFlyby: {
                const auto flyby = flybys_.find(p);
                if (flyby == flybys_.end()) return std::nullopt;
                return End{flyby->second, action.action, {TriggerTarget::Kind::Flyby, p}};
            }
            default:
                return std::nullopt;
        }
    }

    const world::HiddenData& hidden_;
    std::function<bool(const End&)> wanted_;
    std::unordered_map<std::uint32_t, world::Vec3> items_;   // the first placement of each level item
    std::unordered_map<std::uint32_t, world::Vec3> flybys_;  // each sequence's first camera
    std::vector<std::optional<std::vector<End>>> ends_;      // by entry
};

// The middle of the square's floor; nothing for a square the level does
// not hold.
std::optional<world::Vec3> Middle(const world::HiddenData& hidden, const world::World& world,
                                  const world::TriggerPlace& place) {
    // The middle is the centre of the box around the outline's start points; corners at x 0 and
    // 1024, for instance, give x 512. An empty outline means the level holds no such square.
    world::Bounds box;
    for (const LineSegment& line : SquareOutline(hidden, world, SquarePlace{place.room, place.x, place.z}))
        box.Add(line.from);
    if (box.empty()) return std::nullopt;
    return (box.min + box.max) * 0.5f;
}

std::vector<TriggerLine> Lines(const world::HiddenData& hidden, const world::World& world,
                               const std::function<bool(const world::TriggerPlace&)>& placeWanted,
                               std::function<bool(const End&)> endWanted) {
    EndFinder finder(hidden, world, std::move(endWanted));
    std::vector<TriggerLine> lines;
    for (const world::TriggerPlace& place : hidden.triggers) {
        // An entry index out of range is skipped before finder.Ends is asked for it.
        if (place.entry >= hidden.entries.size() || !placeWanted(place)) continue;
        const std::optional<world::Vec3> middle = Middle(hidden, world, place);
        if (!middle) continue;
        const std::vector<End>& ends = finder.Ends(place.entry);
        for (const End& end : ends) {
            // Returns as soon as the total cap is reached, even partway through one square's ends.
            if (lines.size() >= kMostOverlayLines) return lines;
            lines.push_back({*middle, end.to, end.action});
        }
    }
    return lines;
}

// The actions that draw lines, in the order their groups are drawn.
constexpr std::uint8_t kDrawnActions[] = {kItem, kLookAt, kCamera, kCurrent, kFlyby};

}  // namespace

std::vector<TriggerLine> TriggerLinesFrom(const world::HiddenData& hidden, const world::World& world,
                                          const SquarePlace& place) {
    // Matches room, x and z, and wants every end.
    return Lines(
        hidden, world,
        [&](const world::TriggerPlace& at) { return at.room == place.room && at.x == place.x && at.z == place.z; },
        [](const End&) { return true; });
}

std::vector<TriggerLine> TriggerLinesTo(const world::HiddenData& hidden, const world::World& world,
                                        const TriggerTarget& target) {
    // Takes every square, and keeps only ends whose kind and index both match the target.
    return Lines(
        hidden, world, [](const world::TriggerPlace&) { return true; },
        [&](const End& end) { return end.target.kind == target.kind && end.target.index == target.index; });
}

std::vector<TriggerLine> AllTriggerLines(const world::HiddenData& hidden, const world::World& world) {
    return Lines(
        hidden, world, [](const world::TriggerPlace&) { return true; }, [](const End&) { return true; });
}

OutlineStyle TriggerLineStyle(std::uint8_t action) {
    switch (action) {
        case kItem:
            return {1.0f, 0.3f, 0.3f, 2.0f};
        case kLookAt:
            return {0.3f, 0.9f, 0.9f, 2.0f};
        case kCurrent:
            return {0.31f, 0.63f, 1.0f, 2.0f};
        case kFlyby:
            return {1.0f, 0.63f, 0.16f, 2.0f};
        // This branch also serves kCamera.
        default:  // cameras
            return {0.95f, 0.95f, 0.95f, 2.0f};
    }
}

// Passes over the lines once per drawn action. Only actions with at least one line get a group, so
// the group order follows kDrawnActions.
std::vector<OutlineGroup> TriggerLineGroups(const std::vector<TriggerLine>& lines) {
    std::vector<OutlineGroup> groups;
    for (const std::uint8_t action : kDrawnActions) {
        OutlineGroup group{TriggerLineStyle(action), {}};
        for (const TriggerLine& line : lines)
            if (line.action == action) group.lines.push_back({line.from, line.to});
        if (!group.lines.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace level_view
