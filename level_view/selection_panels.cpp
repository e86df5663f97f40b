// What the window shows of a selection beside the view: the details panel
// with its links, the room map, and the lists whose rows select.
#include "level_view_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Help_View.H>

#include "marker_details.h"
#include "selection_details.h"
#include "square_details.h"

namespace level_view {

// Only records the wish and ticks the menu entry; SelectionChanged then decides whether the panel
// actually shows.
void LevelViewWindow::ShowDetails(bool wanted) {
    detailsWanted_ = wanted;
    CheckMenuEntry("View/Details", wanted);
    SelectionChanged();
}

bool LevelViewWindow::DetailsShown() const {
    return details_->visible() != 0;
}

Fl_Widget& LevelViewWindow::Details() {
    return *details_;
}

std::string LevelViewWindow::DetailsHtml() const {
    return details_->value() != nullptr ? details_->value() : "";
}

// The panel shows only when details are wanted, something is selected, and the window is not in
// object mode. A selected square comes first, then a marker, then a view hit, and a square or
// marker needs hidden data. When the new HTML matches what is shown, the text is left in place and
// the scroll line saved above is restored.
void LevelViewWindow::SelectionChanged() {
    const std::optional<world::RayHit>& selected = view_->Selected();
    if (selected && !selectingOther_ && (selectedSquare_ || selectedMarker_)) {
        // Something else chosen: the square or marker is no longer.
        ClearOtherSelection();
    }
    if (lists_->visible()) lists_->ShowSelection(selected ? &*selected : nullptr);
    const bool shown = detailsWanted_ &&
                       (selected.has_value() || selectedSquare_.has_value() || selectedMarker_.has_value()) &&
                       !objectMode_;
    if (shown) {
        // The panel keeps its place in a long text while the same thing stays selected.
        const int top = details_->topline();
        std::string html;
        if (selectedSquare_ && Hidden() != nullptr) {
            html = SquareDetailsHtml(*Hidden(), view_->ShownWorld(), *selectedSquare_);
        } else if (selectedMarker_ && Hidden() != nullptr) {
            html = MarkerDetailsHtml(*Hidden(), *selectedMarker_);
        } else if (selected) {
            html = SelectionDetailsHtml(view_->ShownWorld(), *selected, Listing(), Hidden());
        }
        const bool same = details_->value() != nullptr && html == details_->value();
        if (!same) details_->value(html.c_str());
        if (same) details_->topline(top);
    }
    bool moved = false;
    // Showing or hiding the panel changes the layout, so the view must be placed again.
    if (shown != (details_->visible() != 0)) {
        if (shown) {
            details_->show();
        } else {
            details_->hide();
        }
        moved = true;
    }
    // PlaceRightColumn is the first operand so it runs every time, even when the panel has already
    // moved.
    moved = PlaceRightColumn() || moved;
    if (moved) PlaceView();
    UpdateStatus();
}

void LevelViewWindow::ShowRoomMap(bool wanted) {
    roomMapWanted_ = wanted;
    CheckMenuEntry("View/Room map", wanted);
    PlaceRightColumn();
    PlaceView();
}

// The map follows the room of the selected square, else of the selected hit, else of the focused
// room. It shows only when the map is wanted, a room is known, hidden data exists and the window
// is not in object mode. The room is loaded only when it differs from the current one, and it is
// cleared on hiding. The return value is true only when visibility changed.
bool LevelViewWindow::PlaceRightColumn() {
    std::optional<std::uint32_t> room;
    if (selectedSquare_) {
        room = selectedSquare_->room;
    } else if (view_->Selected()) {
        room = view_->Selected()->room;
    } else if (focused_) {
        room = focusRoom_;
    }
    const world::HiddenData* hidden = roomMapWanted_ && room && !objectMode_ ? Hidden() : nullptr;
    if (hidden != nullptr && roomMap_->Room() != room) roomMap_->SetRoom(hidden, *room);
    roomMap_->SetSelected(selectedSquare_);
    const bool shown = hidden != nullptr;
    if (shown == (roomMap_->visible() != 0)) return false;
    if (shown) {
        roomMap_->show();
    } else {
        roomMap_->hide();
        roomMap_->SetRoom(nullptr, 0);
    }
    return true;
}

// The window is reached through the widget's top-level window.
const char* LevelViewWindow::DetailsLinked(Fl_Widget* widget, const char* link) {
    auto* window = static_cast<LevelViewWindow*>(widget->window());
    if (window != nullptr && link != nullptr) window->FollowLink(link);
    // The panel never loads a link as a file: the window shows what it names.
    return nullptr;
}

// Links are tried in this order: "square:", then markers, then "levelitem:", then the room, item
// and static links. For "levelitem:7" with placements 2 and 5 both storing item 7, the loop keeps
// the last match and gives "item:5". With no match, the link stays "levelitem:7", which HitOfLink
// rejects.
bool LevelViewWindow::FollowLink(const std::string& link) {
    if (link.rfind("square:", 0) == 0) {
        const world::HiddenData* hidden = Hidden();
        const std::optional<SquarePlace> place = hidden != nullptr ? SquareOfLink(*hidden, link) : std::nullopt;
        return place && SelectSquare(*place);
    }
    if (const std::optional<MarkerRef> marker = Hidden() != nullptr ? MarkerOfLink(*Hidden(), link) : std::nullopt) {
        // A marker of a kind not shown is shown first.
        if (!markersShown_[static_cast<std::size_t>(marker->kind)]) ShowMarkers(marker->kind, true);
        return SelectMarker(*marker);
    }
    std::string named = link;
    if (link.rfind("levelitem:", 0) == 0) {
        // A trigger names an item by its index in the level's items.
        const std::string number = link.substr(10);
        const std::vector<world::ItemPlacement>& items = view_->ShownWorld().items;
        for (std::size_t placed = 0; placed < items.size(); ++placed)
            if (std::to_string(items[placed].item) == number) named = "item:" + std::to_string(placed);
    }
    const std::optional<world::RayHit> hit = HitOfLink(view_->ShownWorld(), named);
    if (!hit) return false;
    view_->Select(*hit);
    view_->FrameHit(*hit);
    return true;
}

// The `around` lambda gives a cube 2048 units wide centred on the point. For a square, the centre
// is the middle of the box around its outline's start points. For a marker, every shape whose ref
// matches is framed.
void LevelViewWindow::ChooseEntry(const ListEntry& entry, bool go) {
    // What stands around a point, to go to it.
    const auto around = [](const world::Vec3& point) {
        world::Bounds box;
        box.Add(point - world::Vec3{1024, 1024, 1024});
        box.Add(point + world::Vec3{1024, 1024, 1024});
        return box;
    };
    if (entry.target) {
        view_->Select(*entry.target);
        if (go) view_->FrameHit(*entry.target);
    } else if (entry.square) {
        if (!SelectSquare(*entry.square) || !go || Hidden() == nullptr) return;
        world::Bounds box;
        for (const LineSegment& line : SquareOutline(*Hidden(), view_->ShownWorld(), *entry.square)) box.Add(line.from);
        if (!box.empty()) view_->FrameBounds(around((box.min + box.max) * 0.5f));
    } else if (entry.marker) {
        // A marker of a kind not shown is shown first.
        if (!markersShown_[static_cast<std::size_t>(entry.marker->kind)]) ShowMarkers(entry.marker->kind, true);
        if (!SelectMarker(*entry.marker) || !go) return;
        for (const MarkerShape& shape : markerShapes_)
            if (shape.ref == *entry.marker) view_->FrameBounds(around(shape.place));
    }
}

void LevelViewWindow::ShowLists(bool shown) {
    listsWanted_ = shown;
    CheckMenuEntry("View/Lists", shown);
    const bool visible = shown && !objectMode_;
    // The lists are filled only once, the first time they become visible.
    if (visible && !listsFilled_) {
        if (const world::LevelListing* listing = Listing()) lists_->SetListing(*listing, view_->ShownWorld());
        if (const world::HiddenData* hidden = Hidden()) lists_->SetHidden(*hidden);
        listsFilled_ = true;
    }
    if (visible) {
        lists_->show();
        lists_->ShowSelection(view_->Selected() ? &*view_->Selected() : nullptr);
    } else {
        lists_->hide();
    }
    PlaceView();
    if (visible) lists_->Filter().take_focus();
}

// The listing is built lazily, at most once, and only when a level is loaded, a listing source
// exists and the window is not in object mode. After that, the cached copy is returned.
const world::LevelListing* LevelViewWindow::Listing() {
    if (!listing_ && hasLevel_ && source_.listing && !objectMode_) listing_ = source_.listing(view_->ShownWorld());
    return listing_ ? &*listing_ : nullptr;
}

}  // namespace level_view
