// Every text fits the widget that shows it, measured as FLTK draws it: the
// level view's key help, lists' tabs and columns, object mode's list and
// status line at the window's starting width, and the main window's "Spin
// Factor" in its fixed box; and a column widened by dragging its edge
// keeps its width.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hidden_level.h"
#include "level_view/level_view_window.h"
#include "level_view/tools/key_help_tool.h"
#include "level_view/tools/lists_tool.h"
#include "level_view/tools/object_mode_tool.h"
#include "level_view_link.h"
#include "main_window_fixture.h"
#include "sample_level.h"
#include "test_levels.h"
// Last: the platform header brings X11's macros.
#include <FL/fl_draw.H>

namespace {

class TextFitTest : public MainWindowTest {
protected:
    level_view::LevelViewWindow* ShowLevel(const std::string& level) {
        OpenThroughMenu(level);
        if (!Choose("View/Level")) return nullptr;
        Fl::flush();
        return LevelView();
    }
};

// The width and height of `text` drawn in `font` at `size`, wrapped at
// `wrapWidth` when that is not 0.
std::pair<int, int> Measure(const std::string& text, Fl_Font font, Fl_Fontsize size, int wrapWidth = 0) {
    fl_font(font, size);
    int width = wrapWidth, height = 0;
    fl_measure(text.c_str(), width, height, 0);
    return {width, height};
}

// A left-aligned label is drawn 3 pixels in from each side of its box's frame.
int LabelRoom(const Fl_Widget& widget) {
    return widget.w() - Fl::box_dw(widget.box()) - 6;
}

TEST_F(TextFitTest, KeyHelpListTabsAndColumnsFitTheirTexts) {
    level_view::LevelViewWindow* window = ShowLevel(test_levels::Write("hidden.tr4", hidden_level::Description()));
    ASSERT_NE(window, nullptr);

    // The key help: its widest line within the panel, beside the scroll
    // bar it has when it is taller than the window, and every line in its box.
    level_view::KeyHelpTool& keys = window->Tool<level_view::KeyHelpTool>();
    keys.ShowKeys(true);
    const Fl_Widget* keysPanel = keys.Panels().front().widget;
    const Fl_Box& keysBox = keys.TextBox();
    const auto [keysWidth, keysHeight] = Measure(keys.Text(), keysBox.labelfont(), keysBox.labelsize());
    EXPECT_LE(keysWidth, LabelRoom(keysBox));
    EXPECT_LE(keysHeight, keysBox.h());
    EXPECT_LE(keysBox.w() + Fl::scrollbar_size(), keysPanel->w());
    EXPECT_GE(keysBox.x(), keysPanel->x());
    EXPECT_NE(keys.Text().find("Click: select what is under the pointer"), std::string::npos);
    keys.ShowKeys(false);

    // The lists: each tab as wide as its label, all within the panel, none
    // over another; each column as wide as its title and its cells.
    level_view::ListsTool& listsTool = window->Tool<level_view::ListsTool>();
    listsTool.ShowLists(true);
    level_view::LevelLists& lists = listsTool.Lists();
    const level_view::TabRows& tabs = lists.Tabs();
    const std::vector<level_view::TabRows::Tab> places = tabs.Tabs();
    ASSERT_EQ(static_cast<int>(places.size()), tabs.children());
    for (int t = 0; t < tabs.children(); ++t) {
        const Fl_Widget& page = *tabs.child(t);
        const level_view::TabRows::Tab& tab = places[static_cast<std::size_t>(t)];
        SCOPED_TRACE(page.label());
        EXPECT_LT(Measure(page.label(), page.labelfont(), page.labelsize()).first, tab.w);
        EXPECT_GE(tab.x, tabs.x());
        EXPECT_LE(tab.x + tab.w, tabs.x() + tabs.w());
        if (t > 0) {
            const level_view::TabRows::Tab& before = places[static_cast<std::size_t>(t) - 1];
            EXPECT_TRUE(tab.y > before.y || tab.x >= before.x + before.w) << "tabs overlap";
        }
        EXPECT_GE(page.y(), tabs.y() + tabs.TabsHeight()) << "the page starts under the tabs";
    }
    EXPECT_GT(places.back().y, places.front().y) << "nine tabs do not fit one row of the panel: they wrap";

    for (std::size_t k = 0; k < level_view::kListKinds; ++k) {
        const auto kind = static_cast<level_view::ListKind>(k);
        level_view::ListTable& table = lists.Table(kind);
        const std::vector<level_view::ListColumn>& columns = level_view::ListColumns(kind);
        // The level places no static mesh; every other list has rows.
        EXPECT_TRUE(kind == level_view::ListKind::Statics || table.rows() > 0) << "kind " << k;
        for (int c = 0; c < table.cols(); ++c) {
            const std::string title = std::string(columns[static_cast<std::size_t>(c)].title) + " \u25bc";
            SCOPED_TRACE(title);
            // Cells are drawn 4 pixels in from each side.
            EXPECT_LE(Measure(title, FL_HELVETICA_BOLD, 12).first + 8, table.col_width(c));
            for (int row = 0; row < table.rows(); ++row) {
                const std::string& cell = table.EntryAt(row).cells[static_cast<std::size_t>(c)];
                EXPECT_LE(Measure(cell, FL_HELVETICA, 12).first + 8, table.col_width(c)) << cell;
            }
        }
    }
}

TEST_F(TextFitTest, AColumnWidenedByDraggingItsEdgeKeepsItsWidth) {
    level_view::LevelViewWindow* window = ShowLevel(test_levels::Write("hidden.tr4", hidden_level::Description()));
    ASSERT_NE(window, nullptr);
    level_view::ListsTool& listsTool = window->Tool<level_view::ListsTool>();
    listsTool.ShowLists(true);
    level_view::LevelLists& lists = listsTool.Lists();
    // The widened column keeps its width when the entries are made again,
    // and the drag sorts nothing.
    level_view::ListTable& items = lists.Table(level_view::ListKind::Items);
    lists.ShowKind(level_view::ListKind::Items);
    Fl::flush();
    const int before = items.col_width(0);
    // The first column's header, inside the table's frame.
    const int headerX = items.x() + Fl::box_dx(items.box()), headerY = items.y() + Fl::box_dy(items.box());
    const int headerW = items.col_width(0), headerH = items.col_header_height();
    const auto send = [&](int event, int x, int state) {
        Fl::e_x = x;
        Fl::e_y = headerY + headerH / 2;
        Fl::e_x_root = window->x() + Fl::e_x;
        Fl::e_y_root = window->y() + Fl::e_y;
        Fl::e_state = state;
        Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
        Fl::e_clicks = 0;
        Fl::handle(event, window);
    };
    const int edge = headerX + headerW - 1;
    send(FL_MOVE, edge, 0);
    send(FL_PUSH, edge, FL_BUTTON1);
    send(FL_DRAG, edge + 20, FL_BUTTON1);
    send(FL_DRAG, edge + 40, FL_BUTTON1);
    send(FL_RELEASE, edge + 40, 0);
    EXPECT_EQ(items.col_width(0), before + 40);
    EXPECT_TRUE(items.SizedByUser(0));
    EXPECT_FALSE(items.SizedByUser(1));
    EXPECT_TRUE(items.SortAscending()) << "the release after the drag sorted the column";
    listsTool.LevelShown();
    EXPECT_EQ(items.col_width(0), before + 40) << "the width set by the drag stays";
}

TEST_F(TextFitTest, ObjectListAndStatusLineFitTheirTexts) {
    level_view::LevelViewWindow* window = ShowLevel(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->w(), 1024);

    // Object mode's list: every row within the list, beside its scroll bar.
    level_view::ObjectModeTool& objects = window->Tool<level_view::ObjectModeTool>();
    objects.ShowObjects(true);
    const Fl_Hold_Browser& objectList = objects.Objects().List();
    ASSERT_FALSE(objects.Objects().Rows().empty());
    for (const std::string& row : objects.Objects().Rows())
        EXPECT_LE(Measure(row, objectList.textfont(), objectList.textsize()).first,
                  objectList.w() - Fl::box_dw(objectList.box()) - Fl::scrollbar_size() - 4)
            << row;
    objects.ShowObjects(false);

    // The status line at the starting width: its text wrapped within it
    // (laid out once the events at hand are done).
    Fl::check();
    const Fl_Box& status = window->StatusLine();
    const std::string text = window->StatusText();
    EXPECT_EQ(status.w(), 1024);
    EXPECT_GT(Measure(text, status.labelfont(), status.labelsize()).first, LabelRoom(status))
        << "the case this is for: a status longer than the window is wide";
    EXPECT_LE(Measure(text, status.labelfont(), status.labelsize(), LabelRoom(status)).second,
              status.h() - Fl::box_dh(status.box()))
        << text;
}

TEST_F(TextFitTest, SpinFactorFitsTheBoxTheLayoutGivesIt) {
    // In the font's height when it fits the 54 x 13 box, else as large as fits.
    const ui::Label& label = form->Label1;
    EXPECT_EQ(label.w(), 54);
    EXPECT_EQ(label.h(), 13);
    EXPECT_LE(label.labelsize(), 11);
    const auto [width, height] = Measure(label.label(), label.labelfont(), label.labelsize());
    EXPECT_LE(width, label.w());
    EXPECT_LE(height, label.h());
    const auto [largerWidth, largerHeight] = Measure(label.label(), label.labelfont(), label.labelsize() + 1);
    EXPECT_TRUE(label.labelsize() == 11 || largerWidth > label.w() || largerHeight > label.h())
        << "the largest that fits";
}

}  // namespace
