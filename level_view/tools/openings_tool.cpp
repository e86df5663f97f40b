/*
 * Holds the outline segments of the openings of the rooms in focus. Update rebuilds them whenever
 * the toggle, the level, the mode or the rooms shown change, and AddOverlay hands them on as one
 * green group.
 */
#include "openings_tool.h"

#include <FL/Fl_Menu_Item.H>

#include "level_view/level_gl_view.h"
#include "world/room_openings.h"

namespace level_view {

namespace {

constexpr OutlineStyle kOpeningStyle{0.3f, 1.0f, 0.4f, 1.0f};

}  // namespace

std::vector<MenuEntry> OpeningsTool::MenuEntries() const {
    return {{"View/Openings", 0, FL_MENU_TOGGLE | FL_MENU_DIVIDER, 0, "", ""}};
}

void OpeningsTool::Run(int, bool on) {
    ShowOpenings(on);
}

void OpeningsTool::ShowOpenings(bool on) {
    shown_ = on;
    host_.CheckMenuEntry("View/Openings", on);
    Update();
    host_.OverlayChanged();
}

void OpeningsTool::Update() {
    lines_.clear();
    // When the toggle is off, there is no level, or object mode is on, the list stays empty and
    // nothing is drawn.
    if (!shown_ || !host_.Session().HasLevel() || host_.ObjectMode()) return;
    const LevelGlView& view = host_.View();
    const std::vector<bool>& focus = view.State().focus;
    const std::size_t rooms = view.ShownWorld().rooms.size();
    // The cap is checked before each opening adds four segments, so the list can end up to three
    // past kMostOverlayLines.
    for (std::size_t room = 0; room < rooms && lines_.size() < kMostOverlayLines; ++room) {
        // An empty focus means every room is shown; otherwise rooms outside the focus or past its
        // end are skipped.
        if (!focus.empty() && (room >= focus.size() || !focus[room])) continue;
        for (const world::RoomOpening& opening : world::RoomOpenings(host_.Session().Document().Records(), room)) {
            if (lines_.size() >= kMostOverlayLines) break;
            // The four corners give a closed outline, since corner 3 joins back to corner 0.
            for (std::size_t c = 0; c < 4; ++c)
                lines_.push_back(LineSegment{opening.corners[c], opening.corners[(c + 1) % 4]});
        }
    }
}

void OpeningsTool::AddOverlay(std::vector<OutlineGroup>& groups) const {
    if (!lines_.empty()) groups.push_back({kOpeningStyle, lines_});
}

}  // namespace level_view
