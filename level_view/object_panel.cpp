/*
 * A filterable list of the level's objects, shown beside the view. DescribeObject makes each row's
 * text. Refill rebuilds the browser from objects_ whenever the objects, names or filter change.
 * Each row carries its object's position plus one, which lets Choose and RowPicked map a line back
 * into objects_ and call onChosen. FittingWidth measures every row, whether the filter keeps it or
 * not.
 */
#include "object_panel.h"

#include <FL/Fl.H>

#include <algorithm>
#include <utility>

#include "object_filter.h"
#include "text_width.h"

namespace level_view {

namespace {

constexpr int kFilterHeight = 25;
constexpr int kLeastWidth = 280, kMostWidth = 480;
// The list's frame, its text's inset from it, its vertical scroll bar, and
// a few pixels spare.
constexpr int kListMargin = 4 + 4 + 6;

// For example, 1 gives "1 mesh" and 0 gives "0 meshes".
std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string DescribeObject(const world::ObjectSummary& object, const world::ObjectTypeNames* names) {
    if (object.kind == world::ObjectSummary::Kind::Static)
        return "Static mesh " + std::to_string(object.index) + " \u00b7 id " + std::to_string(object.objectId);
    // Without names, the id is shown as a plain number.
    const std::string id = names != nullptr ? names->Label(object.objectId) : std::to_string(object.objectId);
    return "Moveable " + std::to_string(object.index) + " \u00b7 id " + id + " \u00b7 " +
           Plural(object.meshes, "mesh", "meshes") + " \u00b7 " + Plural(object.animations, "animation", "animations");
}

ObjectPanel::ObjectPanel(int x, int y, int width, int height) : Fl_Group(x, y, width, height) {
    filter_ = new Fl_Input(x + 50, y + 2, width - 52, kFilterHeight - 4, "Filter");
    // The callback runs on every change, so the list refilters at each keystroke.
    filter_->when(FL_WHEN_CHANGED);
    filter_->callback(FilterChanged, this);
    filter_->tooltip("Type to keep the objects whose line holds every word");
    list_ = new Fl_Hold_Browser(x, y + kFilterHeight, width, height - kFilterHeight);
    list_->callback(RowPicked, this);
    end();
    // The list takes all growth, so the filter keeps its height.
    resizable(list_);
}

void ObjectPanel::SetObjects(std::vector<world::ObjectSummary> objects) {
    objects_ = std::move(objects);
    Refill();
}

void ObjectPanel::SetNames(world::ObjectTypeNames names) {
    names_ = std::move(names);
    Refill();
}

void ObjectPanel::SetFilter(const std::string& filter) {
    filter_->value(filter.c_str());
    Refill();
}

void ObjectPanel::Refill() {
    list_->clear();
    const std::string filter = filter_->value();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const std::string row = DescribeObject(objects_[i], &names_);
        // The row's data is its object's place in the list, plus one so
        // that no row's data is null.
        if (MatchesFilter(row, filter)) list_->add(row.c_str(), reinterpret_cast<void*>(i + 1));
    }
}

int ObjectPanel::FittingWidth() const {
    std::vector<std::string> rows;
    rows.reserve(objects_.size());
    for (const world::ObjectSummary& object : objects_) rows.push_back(DescribeObject(object, &names_));
    std::vector<const std::string*> texts;
    for (const std::string& row : rows) texts.push_back(&row);
    const int widest =
        WidestTextWidth(texts, list_->textfont(), list_->textsize()) + Fl::scrollbar_size() + kListMargin;
    return std::clamp(widest, kLeastWidth, kMostWidth);
}

std::vector<std::string> ObjectPanel::Rows() const {
    std::vector<std::string> rows;
    for (int line = 1; line <= list_->size(); ++line) rows.emplace_back(list_->text(line));
    return rows;
}

bool ObjectPanel::Choose(world::ObjectSummary::Kind kind, std::size_t index) {
    for (int line = 1; line <= list_->size(); ++line) {
        // Browser lines count from 1. Subtracting one from the data recovers the object's
        // position.
        const auto at = reinterpret_cast<std::size_t>(list_->data(line)) - 1;
        // Only rows the filter keeps are searched, so a hidden object gives false.
        if (objects_[at].kind != kind || objects_[at].index != index) continue;
        list_->value(line);
        if (onChosen) onChosen(objects_[at]);
        return true;
    }
    return false;
}

int ObjectPanel::handle(int event) {
    // Returning 0 for Tab leaves the key unused by the panel and its children.
    if (event == FL_KEYBOARD && Fl::event_key() == FL_Tab) return 0;
    return Fl_Group::handle(event);
}

void ObjectPanel::FilterChanged(Fl_Widget*, void* data) {
    static_cast<ObjectPanel*>(data)->Refill();
}

void ObjectPanel::RowPicked(Fl_Widget*, void* data) {
    auto* panel = static_cast<ObjectPanel*>(data);
    const int line = panel->list_->value();
    // A value of 0 means no line is selected.
    if (line <= 0) return;
    const auto at = reinterpret_cast<std::size_t>(panel->list_->data(line)) - 1;
    // The position is checked against objects_ before use.
    if (at < panel->objects_.size() && panel->onChosen) panel->onChosen(panel->objects_[at]);
}

}  // namespace level_view
