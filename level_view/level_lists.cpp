/*
 * Builds the lists panel: a filter input over a TabRows holding one ListTable per list kind, plus
 * a Changes table made only while changes are set. Typing in the filter reaches SetFilter, which
 * gives one ListFilter to every table, the Changes one included. CountRows must follow any change
 * of entries or filter, since each tab title carries its count of rows shown. A row chosen in any
 * table reaches the caller through onChosen with that table's entry.
 */
#include "level_lists.h"

#include <FL/Fl.H>

namespace level_view {

namespace {

constexpr int kFilterHeight = 25;
// Indexed by ListKind value: table k is made with kind static_cast<ListKind>(k) and titled
// kTitles[k], so this order must match the enum's.
const char* const kTitles[kListKinds] = {"Rooms",  "Items",  "Statics", "Triggers", "Cameras",
                                         "Flybys", "Sounds", "Lights",  "AI"};

}  // namespace

LevelLists::LevelLists(int x, int y, int width, int height) : Fl_Group(x, y, width, height) {
    filter_ = new Fl_Input(x + 45, y + 2, width - 49, kFilterHeight - 4, "Filter");
    filter_->textsize(13);
    filter_->labelsize(12);
    filter_->tooltip("A number (index, type or room), \"room 12\", \"type 355\" or \"index 17\"; words are ANDed");
    // Calls back on every keystroke, so the lists narrow as the user types.
    filter_->when(FL_WHEN_CHANGED);
    filter_->callback(FilterChanged, this);
    tabs_ = new TabRows(x, y + kFilterHeight, width, height - kFilterHeight);
    // Every table gets the same area below the tab row, so they overlap and the tabs choose which
    // is visible.
    const int top = y + kFilterHeight + TabRows::kTabHeight, rest = height - kFilterHeight - TabRows::kTabHeight;
    for (std::size_t k = 0; k < tables_.size(); ++k) {
        tables_[k] = new ListTable(x, top, width, rest, kTitles[k], static_cast<ListKind>(k));
        tables_[k]->labelsize(11);
        // Captures k so each callback reads the entry from its own table.
        tables_[k]->onRow = [this, k](int row, bool go) {
            if (onChosen) onChosen(tables_[k]->EntryAt(row), go);
        };
    }
    // Closes the tabs group first, so the tables made above are its children and not this group's.
    tabs_->end();
    end();
    resizable(tabs_);
    ShowKind(ListKind::Items);
    CountRows();
}

void LevelLists::SetListing(const world::LevelListing& listing, const world::World& world,
                            const world::ObjectTypeNames& names) {
    // Only these three kinds come from the listing; SetHidden fills the others, so neither call
    // empties the other's tables.
    for (ListKind kind : {ListKind::Rooms, ListKind::Items, ListKind::Statics})
        Table(kind).SetEntries(ListEntries(listing, world, kind, names));
    CountRows();
}

void LevelLists::SetHidden(const world::HiddenData& hidden, const world::ObjectTypeNames& names) {
    for (ListTable* table : tables_) {
        const ListKind kind = table->Kind();
        if (kind != ListKind::Rooms && kind != ListKind::Items && kind != ListKind::Statics)
            table->SetEntries(HiddenListEntries(hidden, kind, names));
    }
    CountRows();
}

void LevelLists::Clear() {
    for (ListTable* table : tables_) table->SetEntries({});
    CountRows();
}

void LevelLists::SetChanges(std::vector<ListEntry> entries) {
    if (changes_ == nullptr) {
        const ListTable* first = tables_[0];
        // Made at the first table's place and size, matching every other tab's area.
        changes_ = new ListTable(first->x(), first->y(), first->w(), first->h(), "", ListKind::Changes);
        changes_->labelsize(11);
        changes_->onRow = [this](int row, bool go) {
            if (onChosen && changes_ != nullptr) onChosen(changes_->EntryAt(row), go);
        };
        // Takes the filter text now in the input, so the new tab matches the others from the
        // start.
        changes_->SetFilter(world::ListFilter(filter_->value()));
        tabs_->add(changes_);
        // Stays out of sight until ShowKind(ListKind::Changes) picks it.
        changes_->hide();
    }
    changes_->SetEntries(std::move(entries));
    CountRows();
}

void LevelLists::ClearChanges() {
    if (changes_ == nullptr) return;
    // Moves to Items before removal, so the tabs never keep a deleted widget as their value.
    if (tabs_->value() == changes_) ShowKind(ListKind::Items);
    tabs_->remove(changes_);
    delete changes_;
    changes_ = nullptr;
    tabs_->Relayout();
}

void LevelLists::SetFilter(const std::string& text) {
    filter_->value(text.c_str());
    const world::ListFilter filter(text);
    for (ListTable* table : tables_) table->SetFilter(filter);
    if (changes_ != nullptr) changes_->SetFilter(filter);
    CountRows();
}

void LevelLists::CountRows() {
    for (std::size_t k = 0; k < tables_.size(); ++k)
        tables_[k]->copy_label((std::string(kTitles[k]) + " " + std::to_string(tables_[k]->Shown().size())).c_str());
    if (changes_ != nullptr) changes_->copy_label(("Changes " + std::to_string(changes_->Shown().size())).c_str());
    // Lays the tabs out again, since the titles' widths change with their counts.
    tabs_->Relayout();
}

void LevelLists::ShowKind(ListKind kind) {
    if (kind == ListKind::Changes) {
        if (changes_ != nullptr) tabs_->value(changes_);
        return;
    }
    tabs_->value(tables_[static_cast<std::size_t>(kind)]);
}

ListKind LevelLists::Kind() const {
    if (changes_ != nullptr && tabs_->value() == changes_) return ListKind::Changes;
    for (const ListTable* table : tables_)
        if (tabs_->value() == table) return table->Kind();
    // Falls back to Items when no known table is the tab shown.
    return ListKind::Items;
}

bool LevelLists::GoToRow() {
    ListTable& table = Kind() == ListKind::Changes && changes_ != nullptr ? *changes_ : Table(Kind());
    if (table.rows() == 0 || !onChosen) return false;
    int row = 0;
    // Takes the first selected row; with none selected, row stays 0, the tab's first row.
    for (int r = 0; r < table.rows(); ++r)
        if (table.row_selected(r)) {
            row = r;
            break;
        }
    onChosen(table.EntryAt(row), true);
    return true;
}

void LevelLists::ShowSelection(const Selection& selection) {
    for (ListTable* table : tables_) table->ShowSelection(selection);
    if (changes_ != nullptr) changes_->ShowSelection(selection);
}

void LevelLists::FilterChanged(Fl_Widget*, void* data) {
    auto* lists = static_cast<LevelLists*>(data);
    lists->SetFilter(lists->filter_->value());
}

int LevelLists::handle(int event) {
    // Refuses Tab so the window receives it.
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && Fl::event_key() == FL_Tab) return 0;
    return Fl_Group::handle(event);
}

}  // namespace level_view
