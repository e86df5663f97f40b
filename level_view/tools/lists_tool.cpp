/*
 * Shows the level's lists in a panel docked at the left, filling them from the session only the
 * first time they are shown for a level. wanted_ holds the menu's state apart from whether the
 * panel is visible, so the lists come back after object mode or on the next level; filled_ is
 * cleared on each new level. Rows chosen in the lists go through Choose to the host's selection,
 * and a change of selection marks its row in return.
 */
#include "lists_tool.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include <new>

#include "level_view/camera_links.h"
#include "level_view/level_gl_view.h"

namespace level_view {

namespace {

constexpr int kListsWidth = 520;

}  // namespace

ListsTool::ListsTool(ToolHost& host) : LevelTool(host) {
    lists_ = new LevelLists(0, 0, kListsWidth, 100);
    lists_->hide();
    lists_->onChosen = [this](const ListEntry& entry, bool go) { Choose(entry, go); };
}

std::vector<MenuEntry> ListsTool::MenuEntries() const {
    return {{"View/Lists", 'l', FL_MENU_TOGGLE, 0, "lists of rooms, items, statics", ""}};
}

std::vector<Panel> ListsTool::Panels() {
    return {{lists_, Dock::Left, kListsWidth}};
}

void ListsTool::Run(int, bool on) {
    ShowLists(on);
}

bool ListsTool::Key(int key, bool inView) {
    // Enter in the lists (the filter left it) goes to the row, as a
    // double-click does; a table with the keyboard takes it itself.
    if (inView || (key != FL_Enter && key != FL_KP_Enter) || !ListsShown() || !lists_->contains(Fl::focus()))
        return false;
    return lists_->GoToRow();
}

void ListsTool::ShowLists(bool shown) {
    wanted_ = shown;
    host_.CheckMenuEntry("View/Lists", shown);
    // In object mode the menu stays checked, but the panel stays hidden.
    const bool visible = shown && !host_.ObjectMode();
    if (visible && !filled_) {
        LevelSession& session = host_.Session();
        try {
            lists_->SetListing(session.Listing(), session.World(), host_.TypeNames());
            lists_->SetHidden(session.Hidden(), host_.TypeNames());
        } catch (const std::bad_alloc&) {
            // Nothing half filled is shown; asked again, the lists try again.
            lists_->Clear();
            // When memory runs out, the lists are emptied and the menu unchecked, and the
            // exception is passed on to the caller.
            wanted_ = false;
            host_.CheckMenuEntry("View/Lists", false);
            throw;
        }
        filled_ = true;
    }
    if (visible) {
        lists_->show();
        // The selection's row is marked now, because SelectionChanged does nothing while the lists
        // are hidden.
        SelectionChanged();
    } else {
        lists_->hide();
    }
    host_.PanelsChanged();
    // Focus is given after the panels are laid out, so that typing goes straight into the filter.
    if (visible) lists_->Filter().take_focus();
}

void ListsTool::ShowChanges(std::vector<ListEntry> rows) {
    lists_->SetChanges(std::move(rows));
    ShowLists(true);
    lists_->ShowKind(ListKind::Changes);
}

void ListsTool::LevelShown() {
    lists_->Clear();
    filled_ = false;
    if (wanted_) ShowLists(true);
}

void ListsTool::TypeNamesChanged() {
    // Lists not yet filled pick up the new names when they are filled.
    if (!filled_) return;
    LevelSession& session = host_.Session();
    lists_->Table(ListKind::Items)
        .SetEntries(ListEntries(session.Listing(), session.World(), ListKind::Items, host_.TypeNames()));
    lists_->Table(ListKind::Ai).SetEntries(HiddenListEntries(session.Hidden(), ListKind::Ai, host_.TypeNames()));
    SelectionChanged();
}

void ListsTool::SelectionChanged() {
    if (!lists_->visible()) return;
    lists_->ShowSelection(host_.Session().selection);
}

void ListsTool::Choose(const ListEntry& entry, bool go) {
    if (entry.target) {
        host_.Select(*entry.target, go);
    } else if (entry.square) {
        host_.Select(*entry.square, go);
    } else if (entry.marker) {
        // Going to a camera or a flyby camera is looking through it.
        const bool camera = entry.marker->kind == MarkerKind::Camera || entry.marker->kind == MarkerKind::Flyby;
        // For a camera, Select does not go itself; the look-through link does the going, and only
        // if the selection was taken.
        if (host_.Select(*entry.marker, go && !camera) && go && camera)
            host_.FollowLink(LookThroughLink(*entry.marker));
    } else if (entry.place && go) {
        // Nothing here to select (an entry of another version): its place framed.
        host_.View().FrameBounds(*entry.place);
    }
}

}  // namespace level_view
