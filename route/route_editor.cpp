/*
 * Keeps a route and the resolution of each waypoint in two parallel lists, and changes both only
 * through reversible steps held on undo and redo stacks. Each public edit builds a Step and hands
 * it to Do, which applies it forward, clears redo and keeps track of where the saved state lies.
 * Undo and Redo move one step between the stacks and apply it backward or forward. Apply moves
 * waypoints in and out of the step itself, so a step always holds what its opposite needs.
 */
#include "route/route_editor.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace route {

void RouteEditor::Reset(Route route, std::vector<Resolved> resolved) {
    // The two lists must stay the same length, because every step edits both at the same index.
    assert(route.waypoints.size() == resolved.size());
    route_ = std::move(route);
    resolved_ = std::move(resolved);
    done_.clear();
    undone_.clear();
    // Zero steps done marks this fresh state as the saved one.
    savedAt_ = 0;
}

void RouteEditor::Insert(std::size_t at, Waypoint waypoint, Resolved resolved) {
    assert(at <= Size());
    Do(Step{Step::Kind::Insert, at, at, std::move(waypoint), std::move(resolved)});
}

void RouteEditor::Remove(std::size_t at) {
    assert(at < Size());
    Do(Step{Step::Kind::Remove, at, at, {}, {}});
}

void RouteEditor::Move(std::size_t from, std::size_t to) {
    assert(from < Size() && to < Size());
    // Moving a waypoint onto its own place makes no step, so redo is kept and the route does not
    // become unsaved; Change does the same for an unchanged waypoint.
    if (from != to) Do(Step{Step::Kind::Move, from, to, {}, {}});
}

void RouteEditor::Change(std::size_t at, Waypoint waypoint) {
    assert(at < Size());
    if (!(route_.waypoints[at] == waypoint)) Do(Step{Step::Kind::Change, at, at, std::move(waypoint), {}});
}

void RouteEditor::Do(Step step) {
    Apply(step, true);
    // The saved state lay among the steps undone: it cannot come back.
    if (savedAt_ > done_.size()) savedAt_ = kNever;
    undone_.clear();
    done_.push_back(std::move(step));
    // Past the bound the oldest step is dropped and the saved position shifts down by one.
    // Example: a savedAt_ of 3 becomes 2. A savedAt_ of 0 pointed at the state before the dropped
    // step, which can no longer be reached.
    if (done_.size() > kMostUndoSteps) {
        done_.erase(done_.begin());
        savedAt_ = savedAt_ == 0 || savedAt_ == kNever ? kNever : savedAt_ - 1;
    }
}

std::optional<std::size_t> RouteEditor::Apply(Step& step, bool forward) {
    std::vector<Waypoint>& waypoints = route_.waypoints;
    const auto putIn = [&] {
        // putIn moves the step's waypoint and resolution into the lists; takeOut moves them back
        // into the step, so the opposite step can restore them.
        waypoints.insert(waypoints.begin() + static_cast<std::ptrdiff_t>(step.at), std::move(step.waypoint));
        resolved_.insert(resolved_.begin() + static_cast<std::ptrdiff_t>(step.at), std::move(step.resolved));
        return std::optional<std::size_t>(step.at);
    };
    const auto takeOut = [&] {
        step.waypoint = std::move(waypoints[step.at]);
        step.resolved = std::move(resolved_[step.at]);
        waypoints.erase(waypoints.begin() + static_cast<std::ptrdiff_t>(step.at));
        resolved_.erase(resolved_.begin() + static_cast<std::ptrdiff_t>(step.at));
        return std::optional<std::size_t>();
    };
    switch (step.kind) {
        case Step::Kind::Insert:
            return forward ? putIn() : takeOut();
        case Step::Kind::Remove:
            return forward ? takeOut() : putIn();
        case Step::Kind::Move: {
            // Applying a move backward swaps from and to.
            const std::size_t from = forward ? step.at : step.to;
            const std::size_t to = forward ? step.to : step.at;
            const auto shift = [&](auto& list) {
                const auto first = list.begin();
                // Example: on [A, B, C, D], from 1 to 3 rotates [1, 4) around 2, giving [A, C, D,
                // B]; backward, from 3 to 1 rotates [1, 4) around 3, giving back [A, B, C, D].
                if (from < to)
                    std::rotate(first + static_cast<std::ptrdiff_t>(from),
                                first + static_cast<std::ptrdiff_t>(from) + 1,
                                first + static_cast<std::ptrdiff_t>(to) + 1);
                else
                    std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                                first + static_cast<std::ptrdiff_t>(from) + 1);
            };
            shift(waypoints);
            shift(resolved_);
            return to;
        }
        case Step::Kind::Change:
            // A swap makes a change its own opposite, because the step now holds the old waypoint.
            // The resolution is not swapped, so a change keeps it.
            std::swap(waypoints[step.at], step.waypoint);
            return step.at;
    }
    return std::nullopt;
}

std::optional<std::size_t> RouteEditor::Undo() {
    if (done_.empty()) return std::nullopt;
    // The step is moved out before the pop, so its waypoint is not copied.
    Step step = std::move(done_.back());
    done_.pop_back();
    // Undoing an insert gives nothing, because its waypoint has been taken out.
    const std::optional<std::size_t> touched = Apply(step, false);
    undone_.push_back(std::move(step));
    return touched;
}

std::optional<std::size_t> RouteEditor::Redo() {
    if (undone_.empty()) return std::nullopt;
    Step step = std::move(undone_.back());
    undone_.pop_back();
    const std::optional<std::size_t> touched = Apply(step, true);
    done_.push_back(std::move(step));
    return touched;
}

}  // namespace route
