// One of the level view's lists (Rooms, Items or Statics): an FLTK table
// of the entries that the typed filter keeps, sorted by the column whose
// header was clicked last (again: the other way). Only the rows in sight
// are drawn, so a list of tens of thousands scrolls as one of ten.
#pragma once

#include <FL/Fl_Table_Row.H>

#include <functional>
#include <string>
#include <vector>

#include "list_entries.h"

namespace level_view {

class ListTable : public Fl_Table_Row {
public:
    ListTable(int x, int y, int width, int height, const char* label, ListKind kind);

    ListKind Kind() const { return kind_; }
    // Replaces the entries; the filter and the order stay.
    void SetEntries(std::vector<ListEntry> entries);
    void SetFilter(const world::ListFilter& filter);
    void SortBy(std::size_t column);
    bool SortAscending() const { return ascending_; }

    // The entries shown, top row first, as positions in the entries.
    const std::vector<std::size_t>& Shown() const { return shown_; }
    const ListEntry& EntryAt(int row) const { return entries_[shown_[static_cast<std::size_t>(row)]]; }
    // Selects (and brings into sight) the row that selects `selection`;
    // clears the row selection when no row does.
    void ShowSelection(const Selection& selection);
    // Whether the user set the column's width by dragging its edge: the
    // width then stays as set when the entries change.
    bool SizedByUser(int column) const;
    // The row a click or a key chose: `go` for Enter or a double-click.
    std::function<void(int row, bool go)> onRow;

protected:
    void draw_cell(TableContext context, int row, int column, int x, int y, int width, int height) override;
    int handle(int event) override;

private:
    void Refill();
    // Each column not sized by the user as wide as its title (with room for
    // the sort arrow) and its widest text.
    void FitColumns();
    static void TableEvent(Fl_Widget* widget, void* data);

    ListKind kind_;
    std::vector<ListEntry> entries_;
    world::ListFilter filter_;
    std::vector<std::size_t> shown_;
    std::size_t sortColumn_ = 0;
    bool ascending_ = true;
    std::vector<bool> sizedByUser_;
    // A column's edge was dragged since the button went down: its release
    // ends the drag, it does not sort.
    bool resizing_ = false;
    std::vector<int> widthsAtPush_;
};

}  // namespace level_view
