// A route being edited, with undo and redo. Every change is one of four
// steps: a waypoint put in, taken out, moved to another place in the
// order, or changed (title, note, colour, done); each is undone by its
// opposite, so a step costs one waypoint however long the route is. Each
// waypoint keeps beside it what it names in the level shown (Resolved),
// which travels with it through every step.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "route/route.h"
#include "route/route_resolution.h"

namespace route {

// Steps kept for undo; the oldest go past it.
inline constexpr std::size_t kMostUndoSteps = 10000;

class RouteEditor {
public:
    // Starts over with `route`, its waypoints resolved as `resolved` (one
    // each), as saved and with no steps to undo.
    void Reset(Route route, std::vector<Resolved> resolved);

    const Route& Current() const { return route_; }
    const std::vector<Resolved>& Resolutions() const { return resolved_; }
    std::size_t Size() const { return route_.waypoints.size(); }

    // `at` at most Size() for Insert, below it for the others; `to` below Size().
    void Insert(std::size_t at, Waypoint waypoint, Resolved resolved);
    void Remove(std::size_t at);
    // The waypoint at `from` ends up at `to`; those between close up.
    void Move(std::size_t from, std::size_t to);
    void Change(std::size_t at, Waypoint waypoint);

    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    // Each gives the waypoint the step touched, where it stands afterwards
    // (none when it was taken out, or nothing was done).
    std::optional<std::size_t> Undo();
    std::optional<std::size_t> Redo();

    // Changes since the route was last saved (or reset), undone ones aside.
    bool Unsaved() const { return savedAt_ != done_.size(); }
    void MarkSaved() { savedAt_ = done_.size(); }
    // The route's level and keys of its own, not steps of their own (set
    // when the route is saved against a level).
    void SetLevel(std::optional<LevelName> level) { route_.level = std::move(level); }

private:
    struct Step {
        enum class Kind { Insert, Remove, Move, Change };
        Kind kind = Kind::Insert;
        std::size_t at = 0, to = 0;
        // A waypoint taken out or put in, or the other side of a change.
        Waypoint waypoint;
        Resolved resolved;
    };
    void Do(Step step);
    // Carries the step out forward, or its opposite; the waypoint touched.
    std::optional<std::size_t> Apply(Step& step, bool forward);

    Route route_;
    std::vector<Resolved> resolved_;
    std::vector<Step> done_, undone_;
    // done_.size() when last saved; kNever when that state is gone.
    static constexpr std::size_t kNever = static_cast<std::size_t>(-1);
    std::size_t savedAt_ = 0;
};

}  // namespace route
