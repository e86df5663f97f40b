// Only this room (O) and the openings outlined: the level shown whole or
// in part, with the alternate groups switched as asked (the view state's
// focus and switched rooms).
#include "level_view_window.h"

#include <algorithm>

#include "alternate_groups.h"
#include "room_focus.h"

namespace level_view {

// The room comes from the selection, or else from the room holding the camera's focus point; in
// object mode, or when turning focus off, there is none. The result says whether focus is now on.
bool LevelViewWindow::FocusRoom(bool on) {
    std::optional<std::uint32_t> room;
    if (on && !objectMode_) {
        if (view_->Selected()) {
            room = view_->Selected()->room;
        } else {
            room = view_->RoomHolding(view_->Camera().focus);
        }
    }
    const world::LevelListing* listing = Listing();
    const bool focus = room && listing != nullptr && *room < listing->rooms.size();
    if (on && !focus) ShowNotice("Only this room: select something in a room first.");
    CheckMenuEntry("View/Only this room", focus);
    // When focus is neither wanted nor already on, nothing is redrawn.
    if (!focus && !focused_) return false;
    focused_ = focus;
    if (focus) focusRoom_ = *room;
    ShowWholeLevel();
    return focus;
}

void LevelViewWindow::SetFocusDepth(int depth) {
    // Only a view already focused is worked out again; the status line shows the new depth either
    // way.
    focusDepth_ = std::clamp(depth, 0, kMostFocusDepth);
    if (focused_) ShowWholeLevel();
    UpdateStatus();
}

void LevelViewWindow::ShowWholeLevel() {
    if (!hasLevel_ || objectMode_) return;
    // An empty list means the whole level is shown.
    focusedRooms_.clear();
    if (focused_) {
        if (const world::LevelListing* listing = Listing())
            focusedRooms_ = FocusedRooms(listing->rooms, focusRoom_, focusDepth_);
    }
    view_->SetFocus(focusedRooms_);
    // Switched rooms are worked out only while some alternate group is on; otherwise an empty list
    // switches none.
    const world::HiddenData* hidden = groupsOn_.empty() ? nullptr : Hidden();
    view_->SetSwitchedRooms(hidden != nullptr ? SwitchedRooms(view_->ShownWorld(), *hidden, groupsOn_)
                                              : std::vector<bool>{});
    UpdateOpenings();
    UpdateMarkers();
    UpdateStatus();
}

void LevelViewWindow::ShowLevelAgain() {
    if (!hasLevel_ || !source_.prepare) return;
    // The whole level is prepared afresh, and then the camera, square outline, animation, focus
    // and marker are applied again to the new world.
    world_render::PreparedLevel level = source_.prepare(world::LevelPart{});
    std::string error;
    view_->ShowLevel(std::move(level.world), level.pages, nullptr, &error);
    view_->SetCamera(levelCamera_);
    if (selectedSquare_ && Hidden() != nullptr)
        view_->SetMarkLines(SquareOutline(*Hidden(), view_->ShownWorld(), *selectedSquare_));
    if (itemsAnimated_) AnimateItems(true);
    ShowWholeLevel();
    if (selectedMarker_) {
        const MarkerRef marker = *selectedMarker_;
        SelectMarker(marker);
    }
}

void LevelViewWindow::ShowOpenings(bool on) {
    openingsShown_ = on;
    UpdateOpenings();
}

void LevelViewWindow::UpdateOpenings() {
    std::vector<LineSegment> lines;
    if (openingsShown_ && hasLevel_ && source_.openings && !objectMode_) {
        const std::size_t rooms = view_->ShownWorld().rooms.size();
        // The cap is checked before each room and each opening, so the total can pass it by at
        // most three lines.
        for (std::size_t room = 0; room < rooms && lines.size() < kMostOverlayLines; ++room) {
            if (!focusedRooms_.empty() && !focusedRooms_[room]) continue;
            for (const world::RoomOpening& opening : source_.openings(room)) {
                if (lines.size() >= kMostOverlayLines) break;
                // Corner 3 joins back to corner 0, closing each opening's outline.
                for (std::size_t c = 0; c < 4; ++c)
                    lines.push_back(LineSegment{opening.corners[c], opening.corners[(c + 1) % 4]});
            }
        }
    }
    // An empty list clears the guide lines when openings are hidden or cannot be shown.
    view_->SetGuideLines(std::move(lines));
}

}  // namespace level_view
