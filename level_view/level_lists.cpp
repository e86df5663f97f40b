#include "level_lists.h"

#include <FL/Fl.H>

namespace level_view {

namespace {

constexpr int kFilterHeight = 25;
constexpr int kTabHeight = 25;
constexpr ListKind kKinds[] = {ListKind::Rooms, ListKind::Items, ListKind::Statics};
const char* const kTitles[] = {"Rooms", "Items", "Statics"};

}  // namespace

LevelLists::LevelLists(int x, int y, int width, int height) : Fl_Group(x, y, width, height) {
    filter_ = new Fl_Input(x + 45, y + 2, width - 49, kFilterHeight - 4, "Filter");
    filter_->textsize(13);
    filter_->labelsize(12);
    filter_->tooltip("A number (index, type or room), \"room 12\", \"type 355\" or \"index 17\"; words are ANDed");
    filter_->when(FL_WHEN_CHANGED);
    filter_->callback(FilterChanged, this);
    tabs_ = new Fl_Tabs(x, y + kFilterHeight, width, height - kFilterHeight);
    const int top = y + kFilterHeight + kTabHeight, rest = height - kFilterHeight - kTabHeight;
    for (std::size_t k = 0; k < tables_.size(); ++k) {
        tables_[k] = new ListTable(x, top, width, rest, kTitles[k], kKinds[k]);
        tables_[k]->labelsize(12);
        tables_[k]->onRow = [this, k](int row, bool go) {
            const ListEntry& entry = tables_[k]->EntryAt(row);
            if (entry.target && onChosen) onChosen(*entry.target, go);
        };
    }
    tabs_->end();
    tabs_->resizable(tables_[0]);
    end();
    resizable(tabs_);
    ShowKind(ListKind::Items);
}

void LevelLists::SetListing(const world::LevelListing& listing, const world::World& world) {
    for (ListTable* table : tables_) table->SetEntries(ListEntries(listing, world, table->Kind()));
}

void LevelLists::Clear() {
    for (ListTable* table : tables_) table->SetEntries({});
}

void LevelLists::SetFilter(const std::string& text) {
    filter_->value(text.c_str());
    const world::ListFilter filter(text);
    for (ListTable* table : tables_) table->SetFilter(filter);
}

void LevelLists::ShowKind(ListKind kind) {
    tabs_->value(tables_[static_cast<std::size_t>(kind)]);
}

ListKind LevelLists::Kind() const {
    for (const ListTable* table : tables_)
        if (tabs_->value() == table) return table->Kind();
    return ListKind::Items;
}

void LevelLists::ShowSelection(const world::RayHit* hit) {
    for (ListTable* table : tables_) table->ShowSelection(hit);
}

void LevelLists::FilterChanged(Fl_Widget*, void* data) {
    auto* lists = static_cast<LevelLists*>(data);
    lists->SetFilter(lists->filter_->value());
}

int LevelLists::handle(int event) {
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && Fl::event_key() == FL_Tab) return 0;
    return Fl_Group::handle(event);
}

}  // namespace level_view
