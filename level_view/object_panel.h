// The level view's list of objects (object mode): every moveable and static
// mesh of the level, a filter typed above them, and the choice of one.
#pragma once

#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>

#include <functional>
#include <string>
#include <vector>

#include "world/object_catalogue.h"
#include "world/object_type_names.h"

namespace level_view {

// "Moveable 3 · id 0 LARA · 5 meshes · 2 animations", "Static mesh 0 · id 50":
// a moveable's id is an object type, named by `names` (none when null).
std::string DescribeObject(const world::ObjectSummary& object, const world::ObjectTypeNames* names = nullptr);

class ObjectPanel : public Fl_Group {
public:
    ObjectPanel(int x, int y, int width, int height);

    // Replaces the list; nothing is chosen.
    void SetObjects(std::vector<world::ObjectSummary> objects);
    // Names the moveables' types in the rows (the filter matches them too).
    void SetNames(world::ObjectTypeNames names);
    // Keeps the rows that hold every word of `filter` (as if typed).
    void SetFilter(const std::string& filter);
    // Chooses the first row shown that is `object`; false when none is.
    bool Choose(world::ObjectSummary::Kind kind, std::size_t index);
    // As wide as the widest row of the list (filtered or not), within
    // bounds: the rows are read whole.
    int FittingWidth() const;
    // The rows shown, in order.
    std::vector<std::string> Rows() const;
    Fl_Input& Filter() { return *filter_; }
    const Fl_Hold_Browser& List() const { return *list_; }

    // Called with the object the user chose.
    std::function<void(const world::ObjectSummary&)> onChosen;

protected:
    // Tab is the window's (it switches modes), not a move between the
    // filter and the list.
    int handle(int event) override;

private:
    void Refill();
    static void FilterChanged(Fl_Widget* widget, void* data);
    static void RowPicked(Fl_Widget* widget, void* data);

    Fl_Input* filter_;
    Fl_Hold_Browser* list_;
    std::vector<world::ObjectSummary> objects_;
    world::ObjectTypeNames names_ = world::ObjectTypeNames::BuiltIn();
};

}  // namespace level_view
