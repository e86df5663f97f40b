// The level view's lists beside the view (View > Lists, L): tabs Rooms,
// Items, Statics, Triggers, Cameras, Flybys, Sounds, Lights and AI, each a
// sortable table, all filtered at once as the user types ("355", "room
// 12", "type 355"), each tab counting its matches; while a comparison
// with another version is made, its Changes tab after them. A row chosen selects
// its entry in the view; Enter or a double-click goes to it.
#pragma once

#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>

#include <array>
#include <functional>
#include <string>

#include "list_table.h"
#include "tab_rows.h"

namespace level_view {

class LevelLists : public Fl_Group {
public:
    LevelLists(int x, int y, int width, int height);

    // Replaces what the lists hold: the listing of the level, and the world
    // shown whose placements its rows select.
    void SetListing(const world::LevelListing& listing, const world::World& world, const world::ObjectTypeNames& names);
    // Fills the lists of the hidden data's kinds (AI objects' types named
    // by `names`).
    void SetHidden(const world::HiddenData& hidden, const world::ObjectTypeNames& names);
    void Clear();
    // The Changes tab: added (after the level's own) with these rows, or
    // replaced; taken away by ClearChanges. Clear leaves it.
    void SetChanges(std::vector<ListEntry> entries);
    void ClearChanges();
    // The Changes tab's table; null while there is none.
    ListTable* Changes() { return changes_; }
    // As if typed into the filter.
    void SetFilter(const std::string& text);
    void ShowKind(ListKind kind);
    ListKind Kind() const;
    // One of the level's own lists (not Changes).
    ListTable& Table(ListKind kind) { return *tables_[static_cast<std::size_t>(kind)]; }
    Fl_Input& Filter() { return *filter_; }
    // The tabs over the lists.
    TabRows& Tabs() { return *tabs_; }
    // Goes to the row selected on the tab shown, or its first row when
    // none is (Enter typed in the filter); false when the tab has no rows.
    bool GoToRow();
    // The row of what is selected in the view, selected in each list; no
    // row when nothing is.
    void ShowSelection(const Selection& selection);

    // Called with the row chosen; `go` for Enter or a double-click.
    std::function<void(const ListEntry& entry, bool go)> onChosen;

protected:
    // Tab is the window's (it switches modes).
    int handle(int event) override;

private:
    static void FilterChanged(Fl_Widget* widget, void* data);
    // Each tab's title with the count of its rows shown.
    void CountRows();

    Fl_Input* filter_;
    TabRows* tabs_;
    std::array<ListTable*, kListKinds> tables_{};
    ListTable* changes_ = nullptr;
};

}  // namespace level_view
