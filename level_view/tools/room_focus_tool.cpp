/*
 * Turns the Only this room toggle and the depth commands into a per-room mask of rooms drawn.
 * Apply builds that mask with FocusedRooms from the focused room and depth_, hands it to the view
 * and reports that the shown rooms changed. The room comes from the selection, or else from the
 * room holding the camera's focus point. While the focus is on, it moves with later selections
 * into other rooms. In object mode the focus is kept but neither set nor reported.
 */
#include "room_focus_tool.h"

#include <FL/Fl_Menu_Item.H>

#include <algorithm>

#include "level_view/level_gl_view.h"
#include "level_view/room_focus.h"

namespace level_view {

namespace {

enum Command { kFocus, kDeeper, kShallower };

// The room of what is selected, when it is in one.
std::optional<std::uint32_t> SelectedRoom(const Selection& selection) {
    // A ray hit is tried before a square selection. Any other kind of selection names no room.
    if (const world::RayHit* hit = HitOf(selection)) return hit->room;
    if (const SquarePlace* square = std::get_if<SquarePlace>(&selection)) return square->room;
    return std::nullopt;
}

}  // namespace

std::vector<MenuEntry> RoomFocusTool::MenuEntries() const {
    return {
        {"View/Only this room", 'o', FL_MENU_TOGGLE, kFocus, "only this room", ""},
        {"View/Focus one opening further", '+', 0, kDeeper, "one opening further", ""},
        {"View/Focus one opening nearer", '-', 0, kShallower, "one opening nearer", ""},
    };
}

void RoomFocusTool::Run(int id, bool on) {
    switch (id) {
        case kFocus:
            FocusRoom(on);
            break;
        case kDeeper:
            SetFocusDepth(depth_ + 1);
            break;
        case kShallower:
            SetFocusDepth(depth_ - 1);
            break;
        default:
            break;
    }
}

bool RoomFocusTool::FocusRoom(bool on) {
    std::optional<std::uint32_t> room;
    // Turning off, or asking in object mode, leaves room empty, so the focus is cleared.
    if (on && !host_.ObjectMode()) {
        room = SelectedRoom(host_.Session().selection);
        // With nothing selected in a room, this falls back to the room that holds the camera's
        // focus point.
        if (!room) room = host_.View().RoomHolding(host_.View().Camera().focus);
    }
    // A room index at or past the listing's room count counts as no room, so the toggle is left
    // unchecked.
    const bool focus = room && *room < host_.Session().Listing().rooms.size();
    if (on && !focus) host_.ShowNotice("Only this room: select something in a room first.");
    host_.CheckMenuEntry("View/Only this room", focus);
    // Turning off or failing while no room was focused leaves the view untouched.
    if (!focus && !focus_.room) return false;
    focus_.room = focus ? room : std::nullopt;
    Apply();
    return focus;
}

void RoomFocusTool::SetFocusDepth(int depth) {
    // The depth is clamped to 0..kMostFocusDepth, so pressing - at depth 0 keeps 0. The view is
    // reapplied only when a room is focused, but the status is refreshed either way.
    depth_ = std::clamp(depth, 0, kMostFocusDepth);
    if (focus_.room) Apply();
    host_.StatusChanged();
}

void RoomFocusTool::Apply() {
    focus_.rooms.clear();
    // With no room focused an empty mask is handed over, which takes the focus off the view.
    if (focus_.room) focus_.rooms = FocusedRooms(host_.Session().Listing().rooms, *focus_.room, depth_);
    host_.View().SetFocus(focus_.rooms);
    host_.ShownRoomsChanged();
}

void RoomFocusTool::SelectionChanged() {
    // A thing selected in another room (from the lists, a link, a
    // neighbour's face) takes the focus there: O need not be pressed twice.
    if (!focus_.room || host_.ObjectMode()) return;
    const std::optional<std::uint32_t> room = SelectedRoom(host_.Session().selection);
    // Reselecting in the focused room, or in a room past the listing, keeps the current mask.
    if (!room || *room == *focus_.room || *room >= host_.Session().Listing().rooms.size()) return;
    focus_.room = room;
    Apply();
}

void RoomFocusTool::ModeChanged() {
    // Back in the level, shown afresh: the focus again.
    if (!host_.ObjectMode() && focus_.room) Apply();
}

void RoomFocusTool::AddStatus(std::vector<std::string>& parts) const {
    if (focus_.room && !host_.ObjectMode()) parts.push_back(DescribeFocus(*focus_.room, depth_, focus_.rooms));
}

}  // namespace level_view
