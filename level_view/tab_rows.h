// Pages shown one at a time under a row of tabs, as Fl_Tabs does, but each
// tab as wide as its label and the tabs wrapping onto further rows when
// they do not fit the width, so that no label is cut off however narrow
// the group or however large the counts in the labels grow.
#pragma once

#include <FL/Fl_Group.H>

#include <vector>

namespace level_view {

class TabRows : public Fl_Group {
public:
    static constexpr int kTabHeight = 22;

    TabRows(int x, int y, int width, int height);

    // The page shown (a child), and the choice of another.
    Fl_Widget* value() const;
    void value(Fl_Widget* page);
    // Places the tabs again after a page's label changed or a page was
    // added or removed, and the pages under them.
    void Relayout();
    // A tab's place: its page's position among the children.
    struct Tab {
        int x, y, w, h;
    };
    std::vector<Tab> Tabs() const { return tabs_; }
    // The height the rows of tabs take.
    int TabsHeight() const;

    void resize(int x, int y, int width, int height) override;

protected:
    void draw() override;
    int handle(int event) override;

private:
    std::vector<Tab> tabs_;
};

}  // namespace level_view
