/*
 * A tab group whose tabs wrap onto more rows when their labels do not fit, with one child page
 * shown below them. Relayout measures each child's label, places the tabs left to right with a new
 * row on overflow, and sizes every page to the area under the rows. resize calls it, and until it
 * has run after children are added, no tab is drawn or clickable. The shown page is whichever
 * child is visible: value(page) shows one and hides the rest, and a click on a tab does that and
 * then runs the callback.
 */
#include "tab_rows.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "text_width.h"

namespace level_view {

namespace {

constexpr int kTabPadding = 8;  // each side of a label

}  // namespace

TabRows::TabRows(int x, int y, int width, int height) : Fl_Group(x, y, width, height) {
    box(FL_FLAT_BOX);
}

// The first visible child, or nullptr when no child is visible.
Fl_Widget* TabRows::value() const {
    for (int i = 0; i < children(); ++i)
        if (child(i)->visible()) return child(i);
    return nullptr;
}

void TabRows::value(Fl_Widget* page) {
    // A widget that is not a child changes nothing.
    if (find(page) >= children()) return;
    for (int i = 0; i < children(); ++i) {
        if (child(i) == page) {
            child(i)->show();
        } else {
            child(i)->hide();
        }
    }
    redraw();
}

// The height of all tab rows, never less than one row: two rows give 2 × kTabHeight.
int TabRows::TabsHeight() const {
    int bottom = 0;
    for (const Tab& tab : tabs_) bottom = std::max(bottom, tab.y + tab.h - y());
    return std::max(bottom, kTabHeight);
}

void TabRows::Relayout() {
    tabs_.clear();
    int left = x(), top = y();
    for (int i = 0; i < children(); ++i) {
        const Fl_Widget* page = child(i);
        const int width =
            TextWidth(page->label() != nullptr ? page->label() : "", page->labelfont(), page->labelsize()) +
            2 * kTabPadding;
        // Testing left > x() lets a row's first tab stay even when it is wider than the group, so
        // a wide label cannot wrap forever.
        if (left > x() && left + width > x() + w()) {
            left = x();
            top += kTabHeight;
        }
        tabs_.push_back({left, top, width, kTabHeight});
        left += width;
    }
    const int pagesTop = y() + TabsHeight();
    // Each page keeps at least 1 pixel of height when the tab rows fill the group.
    for (int i = 0; i < children(); ++i) child(i)->resize(x(), pagesTop, w(), std::max(h() - TabsHeight(), 1));
    // One page shown: the one shown before, else the first.
    if (Fl_Widget* shown = value()) value(shown);
    redraw();
}

void TabRows::resize(int x, int y, int width, int height) {
    // Calls Fl_Widget's resize, not Fl_Group's, so the children are not scaled; Relayout places
    // them instead.
    Fl_Widget::resize(x, y, width, height);
    Relayout();
}

void TabRows::draw() {
    // The tabs repaint only on damage beyond a child's own. The chosen tab is drawn raised and
    // lighter, the others thin and darker; otherwise only the shown page is updated.
    if (damage() & ~FL_DAMAGE_CHILD) {
        draw_box(box(), x(), y(), w(), TabsHeight(), color());
        const Fl_Widget* shown = value();
        for (int i = 0; i < children() && static_cast<std::size_t>(i) < tabs_.size(); ++i) {
            const Fl_Widget* page = child(i);
            const Tab& tab = tabs_[static_cast<std::size_t>(i)];
            const bool chosen = page == shown;
            fl_draw_box(chosen ? FL_UP_BOX : FL_THIN_UP_BOX, tab.x, tab.y, tab.w, tab.h,
                        chosen ? FL_BACKGROUND2_COLOR : fl_darker(color()));
            fl_font(page->labelfont(), page->labelsize());
            fl_color(FL_FOREGROUND_COLOR);
            fl_draw(page->label() != nullptr ? page->label() : "", tab.x + kTabPadding, tab.y, tab.w - 2 * kTabPadding,
                    tab.h, FL_ALIGN_CENTER, nullptr, 0);
        }
    }
    if (Fl_Widget* page = value()) {
        if (damage() & ~FL_DAMAGE_CHILD) {
            draw_child(*page);
        } else {
            update_child(*page);
        }
    }
}

int TabRows::handle(int event) {
    // A press anywhere in the tab band is consumed, even between tabs, so it never reaches the
    // page below.
    if (event == FL_PUSH && Fl::event_y() < y() + TabsHeight()) {
        for (std::size_t i = 0; i < tabs_.size() && static_cast<int>(i) < children(); ++i) {
            const Tab& tab = tabs_[i];
            if (Fl::event_inside(tab.x, tab.y, tab.w, tab.h)) {
                value(child(static_cast<int>(i)));
                set_changed();
                do_callback();
                return 1;
            }
        }
        return 1;
    }
    return Fl_Group::handle(event);
}

}  // namespace level_view
