/*
 * Shows one list kind's entries in an FLTK row table. SetEntries, SetFilter and SortBy each end in
 * Refill, which asks ShownEntries for the rows to show and resets the row count; draw_cell maps
 * each visible row through that index back to its entry. Column widths are fitted to the texts
 * unless the user dragged a column's edge, which handle notices by comparing widths with those at
 * the button press. Clicks and Enter reach the owner through onRow with the row in sight, which
 * EntryAt turns back into an entry.
 */
#include "list_table.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "shown_text.h"
#include "text_width.h"

namespace level_view {

namespace {

constexpr int kRowHeight = 18;
constexpr int kHeaderHeight = 22;
constexpr Fl_Fontsize kTextSize = 12;
// Around a cell's text: the margin it is drawn within, and a pixel spare.
constexpr int kCellMargin = 8 + 2;
// A column fitted to its texts grows no wider (a user may drag it wider).
constexpr int kMostFittedWidth = 480;
const char* const kAscendingArrow = " \u25b2";
const char* const kDescendingArrow = " \u25bc";

}  // namespace

// The column count follows the kind's columns. end() closes the table group, so widgets made later
// are not added into it. The callback fires on release and on change, and TableEvent narrows that
// to left-button releases.
ListTable::ListTable(int x, int y, int width, int height, const char* label, ListKind kind)
    : Fl_Table_Row(x, y, width, height, label), kind_(kind) {
    const std::vector<ListColumn>& columns = ListColumns(kind);
    cols(static_cast<int>(columns.size()));
    sizedByUser_.assign(columns.size(), false);
    col_header(1);
    col_header_height(kHeaderHeight);
    col_resize(1);
    row_height_all(kRowHeight);
    type(SELECT_SINGLE);
    rows(0);
    callback(TableEvent, this);
    when(FL_WHEN_RELEASE | FL_WHEN_CHANGED);
    end();
    FitColumns();
}

void ListTable::SetEntries(std::vector<ListEntry> entries) {
    entries_ = std::move(entries);
    // Long cells are shortened once here, so fitting and drawing use the same text.
    for (ListEntry& entry : entries_)
        for (std::string& cell : entry.cells)
            if (cell.size() > kMostShownBytes) cell = ShownText(cell);
    FitColumns();
    Refill();
}

bool ListTable::SizedByUser(int column) const {
    return column >= 0 && static_cast<std::size_t>(column) < sizedByUser_.size() &&
           sizedByUser_[static_cast<std::size_t>(column)];
}

void ListTable::FitColumns() {
    const std::vector<ListColumn>& columns = ListColumns(kind_);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // A column the user dragged keeps its width.
        if (sizedByUser_[c]) continue;
        std::vector<const std::string*> texts;
        texts.reserve(entries_.size());
        for (const ListEntry& entry : entries_)
            if (c < entry.cells.size()) texts.push_back(&entry.cells[c]);
        // The title is measured with the ascending arrow, so a column needs no more width when it
        // becomes the sort column.
        const int title = TextWidth(std::string(columns[c].title) + kAscendingArrow, FL_HELVETICA_BOLD, kTextSize);
        const int cells = WidestTextWidth(texts, FL_HELVETICA, kTextSize);
        // The wider of title and cells, plus the margin, capped at the fitted limit and never
        // under the column's least width: a 40-pixel title and 300-pixel cells give 310, while
        // 600-pixel cells give 480.
        const int fitted = std::min(std::max(title, cells) + kCellMargin, kMostFittedWidth);
        col_width(static_cast<int>(c), std::max(columns[c].width, fitted));
    }
}

void ListTable::SetFilter(const world::ListFilter& filter) {
    filter_ = filter;
    Refill();
}

void ListTable::SortBy(std::size_t column) {
    if (column >= ListColumns(kind_).size()) return;
    // Clicking the sorted column again turns its order round; any other column starts ascending.
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    Refill();
}

void ListTable::Refill() {
    shown_ = ShownEntries(entries_, filter_, sortColumn_, ascending_);
    // Row numbers now point at other entries, so the row selection is dropped.
    select_all_rows(0);
    rows(static_cast<int>(shown_.size()));
    redraw();
}

void ListTable::ShowSelection(const Selection& selection) {
    select_all_rows(0);
    if (Empty(selection)) return;
    // Only the first row that selects the same thing is marked, and the table scrolls only when
    // that row is out of sight.
    for (std::size_t row = 0; row < shown_.size(); ++row) {
        if (!EntrySelects(entries_[shown_[row]], selection)) continue;
        const int r = static_cast<int>(row);
        select_row(r, 1);
        int top = 0, left = 0, bottom = 0, right = 0;
        visible_cells(top, bottom, left, right);
        if (r < top || r > bottom) row_position(r);
        return;
    }
}

void ListTable::draw_cell(TableContext context, int row, int column, int x, int y, int width, int height) {
    const std::vector<ListColumn>& columns = ListColumns(kind_);
    switch (context) {
        case CONTEXT_COL_HEADER: {
            if (column < 0 || static_cast<std::size_t>(column) >= columns.size()) return;
            fl_push_clip(x, y, width, height);
            fl_draw_box(FL_THIN_UP_BOX, x, y, width, height, col_header_color());
            fl_color(FL_BLACK);
            fl_font(FL_HELVETICA_BOLD, kTextSize);
            std::string title = columns[static_cast<std::size_t>(column)].title;
            // Only the sort column's header carries the arrow, pointing the way it sorts.
            if (static_cast<std::size_t>(column) == sortColumn_)
                title += ascending_ ? kAscendingArrow : kDescendingArrow;
            fl_draw(title.c_str(), x + 4, y, width - 8, height, FL_ALIGN_LEFT);
            fl_pop_clip();
            return;
        }
        case CONTEXT_CELL: {
            if (row < 0 || static_cast<std::size_t>(row) >= shown_.size()) return;
            const ListEntry& entry = entries_[shown_[static_cast<std::size_t>(row)]];
            if (column < 0 || static_cast<std::size_t>(column) >= entry.cells.size()) return;
            fl_push_clip(x, y, width, height);
            const bool selected = row_selected(row) != 0;
            fl_color(selected ? selection_color() : FL_WHITE);
            fl_rectf(x, y, width, height);
            // Unselected rows without a target, which select nothing, are drawn grey.
            fl_color(selected ? fl_contrast(FL_BLACK, selection_color()) : (entry.target ? FL_BLACK : FL_DARK3));
            fl_font(FL_HELVETICA, kTextSize);
            fl_draw(entry.cells[static_cast<std::size_t>(column)].c_str(), x + 4, y, width - 8, height, FL_ALIGN_LEFT);
            fl_pop_clip();
            return;
        }
        default:
            return;
    }
}

int ListTable::handle(int event) {
    // Enter sends the first selected row with go set. The key is taken even when no row is
    // selected, so it does not pass on to the window.
    if (event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
        for (int row = 0; row < rows(); ++row) {
            if (row_selected(row) && onRow) {
                onRow(row, true);
                return 1;
            }
        }
        return 1;
    }
    if (event == FL_PUSH) {
        // The column widths at the button press are what a drag is measured against.
        resizing_ = false;
        widthsAtPush_.clear();
        for (int c = 0; c < cols(); ++c) widthsAtPush_.push_back(col_width(c));
    }
    const int taken = Fl_Table_Row::handle(event);
    if (event == FL_DRAG || event == FL_RELEASE) {
        // Any column whose width differs from its width at the press was resized by the user: it
        // stops being fitted, and the header release that ends the drag does not sort.
        for (int c = 0; c < cols() && static_cast<std::size_t>(c) < widthsAtPush_.size(); ++c) {
            if (col_width(c) == widthsAtPush_[static_cast<std::size_t>(c)]) continue;
            sizedByUser_[static_cast<std::size_t>(c)] = true;
            resizing_ = true;
        }
    }
    return taken;
}

void ListTable::TableEvent(Fl_Widget*, void* data) {
    auto* table = static_cast<ListTable*>(data);
    // Only a left-button release acts; the other events the callback fires on are ignored here.
    if (Fl::event() != FL_RELEASE || Fl::event_button() != FL_LEFT_MOUSE) return;
    const int row = table->callback_row(), column = table->callback_col();
    switch (table->callback_context()) {
        case CONTEXT_COL_HEADER:
            if (table->resizing_) return;
            table->SortBy(static_cast<std::size_t>(column));
            return;
        case CONTEXT_CELL:
            // A double-click (event_clicks above zero) passes go. The row is the row in sight, for
            // EntryAt to map back to an entry.
            if (row >= 0 && row < table->rows() && table->onRow) table->onRow(row, Fl::event_clicks() > 0);
            return;
        default:
            return;
    }
}

}  // namespace level_view
