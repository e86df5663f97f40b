// The level's hidden data in the window: the square tool (G), the square
// kinds (T) with their legend, the markers and their picking, and the
// alternate groups' switches.
#include "level_view_window.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cstdint>

#include "alternate_groups.h"
#include "square_tints.h"

namespace level_view {

// The hidden data is fetched once through source_.hiddenData and kept in hidden_. It is null while
// there is no level or no source.
const world::HiddenData* LevelViewWindow::Hidden() {
    if (!hidden_ && hasLevel_ && source_.hiddenData) hidden_ = source_.hiddenData();
    return hidden_ ? &*hidden_ : nullptr;
}

void LevelViewWindow::SetSquareTool(bool on) {
    squareTool_ = on;
    CheckMenuEntry("View/Square tool", on);
    UpdateStatus();
}

// While the square tool is on, it takes every click, including one that finds no square. Otherwise
// a marker near the click is selected. False means neither took the click.
bool LevelViewWindow::ToolClick(int x, int y) {
    if (squareTool_) {
        const std::optional<world::RayHit> hit = view_->PickAt(x, y);
        const world::HiddenData* hidden = Hidden();
        std::optional<SquarePlace> place;
        // The square is looked up from the room and point that the view's pick hit.
        if (hit && hidden != nullptr) place = SquareAt(*hidden, view_->ShownWorld(), hit->room, hit->point);
        if (place) {
            SelectSquare(*place);
        } else {
            ShowNotice("No square there: click a floor or ceiling of a room.");
        }
        return true;
    }
    if (const std::optional<MarkerRef> marker = MarkerAt(x, y)) return SelectMarker(*marker);
    return false;
}

void LevelViewWindow::ClearOtherSelection() {
    selectedSquare_.reset();
    selectedMarker_.reset();
    view_->SetMarkLines({});
}

// The outline is worked out before the other selection is cleared. A square with no outline still
// clears the other selection and the view's selection, but is not kept, and the call returns
// false.
bool LevelViewWindow::SelectSquare(const SquarePlace& place) {
    const world::HiddenData* hidden = Hidden();
    std::vector<LineSegment> outline;
    if (hidden != nullptr) outline = SquareOutline(*hidden, view_->ShownWorld(), place);
    ClearOtherSelection();
    if (!outline.empty()) selectedSquare_ = place;
    view_->SetMarkLines(std::move(outline));
    // selectingOther_ is true only while view_->Select clears the view's own selection, so that
    // the square or marker is left as the only thing selected.
    selectingOther_ = true;
    view_->Select(std::nullopt);
    selectingOther_ = false;
    SelectionChanged();
    return selectedSquare_.has_value();
}

void LevelViewWindow::ShowMarkers(MarkerKind kind, bool on) {
    markersShown_[static_cast<std::size_t>(kind)] = on;
    const std::string path = std::string("View/Markers/") + MarkerKindName(kind);
    CheckMenuEntry(path, on);
    UpdateMarkers();
}

void LevelViewWindow::ShowSquareKinds(bool on) {
    squareKindsShown_ = on;
    CheckMenuEntry("View/Square kinds", on);
    UpdateMarkers();
}

// Rebuilds the lines drawn over the level: first one tinted group per square kind, then the shapes
// of the marker kinds that are switched on. The hidden data is fetched only when one of these is
// wanted and the view is not in object mode.
void LevelViewWindow::UpdateMarkers() {
    markerShapes_.clear();
    const bool any = std::find(markersShown_.begin(), markersShown_.end(), true) != markersShown_.end();
    const world::HiddenData* hidden = (any || squareKindsShown_) && !objectMode_ ? Hidden() : nullptr;
    std::vector<LevelGlView::LineGroup> groups;
    const bool legend = squareKindsShown_ && hidden != nullptr;
    if (legend) {
        // The tints are indexed by kind, and each kind's lines are moved into a group of that
        // kind's colour.
        auto tints = SquareTintLines(*hidden, view_->ShownWorld(), focusedRooms_);
        for (std::size_t k = 0; k < kSquareKinds; ++k) {
            const KindColour colour = SquareKindColour(static_cast<SquareKind>(k));
            groups.push_back(
                LevelGlView::LineGroup{OutlineStyle{colour.r, colour.g, colour.b, 2.0f}, std::move(tints[k])});
        }
    }
    // The legend is shown or hidden, and PlaceView called, only when its visibility actually
    // changes.
    if (legend != (legend_->visible() != 0)) {
        if (legend) {
            legend_->show();
        } else {
            legend_->hide();
        }
        PlaceView();
    }
    // The hidden data may have been fetched for the square kinds alone; with no marker kind on,
    // markerShapes_ stays empty, so MarkerAt finds nothing.
    if (!any) hidden = nullptr;
    if (hidden != nullptr) {
        markerShapes_ = MarkerShapes(*hidden, markersShown_);
        // The colours are stored as 0 to 255 and divided into 0 to 1. The lines are copied because
        // markerShapes_ keeps them for picking and selecting.
        for (const MarkerShape& shape : markerShapes_)
            groups.push_back(LevelGlView::LineGroup{
                OutlineStyle{shape.colour.r / 255.0f, shape.colour.g / 255.0f, shape.colour.b / 255.0f, 1.0f},
                shape.lines});
    }
    view_->SetMarkers(std::move(groups));
}

// Projects each marker's place to window pixels and returns the nearest one within 10 pixels of
// the click, or nothing.
std::optional<MarkerRef> LevelViewWindow::MarkerAt(int x, int y) {
    constexpr float kPickPixels = 10.0f;
    if (markerShapes_.empty()) return std::nullopt;
    const int width = view_->w(), height = view_->h();
    const world_render::Matrix4 m = world_render::ViewProjection(view_->Camera(), width, height);
    std::optional<MarkerRef> nearest;
    float best = kPickPixels * kPickPixels;
    for (const MarkerShape& shape : markerShapes_) {
        const world::Vec3& p = shape.place;
        // The matrix is read column by column: elements 3, 7, 11 and 15 give the clip w.
        const float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        if (!(cw > 0)) continue;  // behind the eye
        const float cx = (m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / cw;
        const float cy = (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / cw;
        // Clip coordinates from -1 to 1 are turned into pixels, with y flipped because window rows
        // grow downward: cx 0 lands at width / 2.
        const float dx = (cx * 0.5f + 0.5f) * static_cast<float>(width) - static_cast<float>(x);
        const float dy = (0.5f - cy * 0.5f) * static_cast<float>(height) - static_cast<float>(y);
        // A strict comparison, so the first of two equally near markers wins.
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = shape.ref;
        }
    }
    return nearest;
}

bool LevelViewWindow::SelectMarker(const MarkerRef& marker) {
    std::vector<LineSegment> lines;
    for (const MarkerShape& shape : markerShapes_)
        if (shape.ref == marker) lines = shape.lines;
    if (lines.empty()) return false;
    ClearOtherSelection();
    selectedMarker_ = marker;
    view_->SetMarkLines(std::move(lines));
    selectingOther_ = true;
    view_->Select(std::nullopt);
    selectingOther_ = false;
    SelectionChanged();
    return true;
}

void LevelViewWindow::SwitchAlternateGroup(std::uint8_t group, bool on) {
    if (on) {
        // groupsOn_ is a set, so switching the same group on twice changes nothing.
        groupsOn_.insert(group);
    } else {
        groupsOn_.erase(group);
    }
    const std::string path = "View/Alternate groups/Group " + std::to_string(group);
    CheckMenuEntry(path, on);
    ShowWholeLevel();
}

// The group number travels in the callback's data pointer. Whether the toggle is now on is read
// from the menu's last picked item.
void LevelViewWindow::GroupPicked(Fl_Widget* widget, void* data) {
    auto* window = static_cast<LevelViewWindow*>(widget->window());
    const Fl_Menu_Item* item = window->menu_->mvalue();
    window->SwitchAlternateGroup(static_cast<std::uint8_t>(reinterpret_cast<std::uintptr_t>(data)),
                                 item != nullptr && item->value() != 0);
}

void LevelViewWindow::MakeGroupEntries() {
    // The old entries are cleared first so that a new level's groups replace them.
    if (const int at = menu_->find_index("View/Alternate groups"); at >= 0) menu_->clear_submenu(at);
    const world::HiddenData* hidden = hasLevel_ ? Hidden() : nullptr;
    const std::vector<std::uint8_t> groups =
        hidden != nullptr ? AlternateGroups(view_->ShownWorld(), *hidden) : std::vector<std::uint8_t>{};
    if (groups.empty()) {
        // An inactive entry stands in for the list when the level has no alternate groups.
        menu_->add("View/Alternate groups/(none in this level)", 0, nullptr, nullptr, FL_MENU_INACTIVE);
        return;
    }
    for (std::uint8_t group : groups)
        menu_->add(("View/Alternate groups/Group " + std::to_string(group)).c_str(), 0, GroupPicked,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(group)), FL_MENU_TOGGLE);
}

}  // namespace level_view
