// View > "Object names...": a table chosen names the items' and AI
// objects' types in the lists, the details and object mode's list, the
// lists' filter finds them by their names, and the table's path is kept
// for next time only once one is chosen.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "compared_levels.h"
#include "level_view/level_view_window.h"
#include "level_view/names_setting.h"
#include "level_view/tools/lists_tool.h"
#include "level_view/tools/object_mode_tool.h"
#include "level_view/tools/object_names_tool.h"
#include "level_view/tools/selection_tool.h"
#include "level_view_link.h"
#include "main_window_fixture.h"
#include "test_levels.h"

namespace {

using ObjectNamesToolTest = MainWindowTest;

TEST_F(ObjectNamesToolTest, ChosenTableNamesTheTypesEverywhereAndIsKeptOnlyOnceChosen) {
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("tr4scope-object-names-" + std::to_string(::getpid()));
    std::filesystem::remove_all(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    const std::string level = test_levels::Write("named.tr4", compared_levels::Base());
    OpenThroughMenu(level);
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    level_view::ListsTool& listsTool = window->Tool<level_view::ListsTool>();
    listsTool.ShowLists(true);
    level_view::ListTable& items = listsTool.Lists().Table(level_view::ListKind::Items);
    ASSERT_GT(items.rows(), 0);
    const std::string figure = std::to_string(compared_levels::kFigureType);
    EXPECT_EQ(items.EntryAt(0).cells[1], figure) << "no name before a table is chosen";
    EXPECT_FALSE(std::filesystem::exists(level_view::NamesSettingFile())) << "no table is kept before one is chosen";

    const std::string table = (std::filesystem::path(level).parent_path() / "names.tsv").string();
    const std::string lone = std::to_string(compared_levels::kLoneType);
    std::ofstream(table, std::ios::trunc) << figure << "\tFIGURE_SLOT\n" << lone << "\tLONE_GUIDE\nbroken line\n";
    ASSERT_TRUE(window->Tool<level_view::ObjectNamesTool>().UseTable(table, true));
    EXPECT_NE(window->StatusText().find("2 names; 1 line skipped (line 3: no tab"), std::string::npos)
        << window->StatusText();
    EXPECT_EQ(items.EntryAt(0).cells[1], figure + " FIGURE_SLOT");
    // The AI objects' types too, in the list and the details.
    level_view::ListTable& ai = listsTool.Lists().Table(level_view::ListKind::Ai);
    ASSERT_EQ(ai.rows(), 1);
    EXPECT_EQ(ai.EntryAt(0).cells[1], lone + " LONE_GUIDE");
    ai.onRow(0, false);
    EXPECT_NE(window->Tool<level_view::SelectionTool>().DetailsHtml().find("object id " + lone + " LONE_GUIDE"),
              std::string::npos)
        << window->Tool<level_view::SelectionTool>().DetailsHtml();
    EXPECT_EQ(level_view::RememberedNamesTable(), std::filesystem::absolute(table).string());

    // The filter finds the items by a word of their type's name.
    listsTool.Lists().SetFilter("figure");
    int figures = 0;
    for (int row = 0; row < items.rows(); ++row) {
        EXPECT_EQ(items.EntryAt(row).cells[1], figure + " FIGURE_SLOT");
        ++figures;
    }
    EXPECT_EQ(figures, 5) << "the five figures, not the lone object";
    listsTool.Lists().SetFilter("");

    // The details of an item of that type name it.
    items.onRow(0, false);
    EXPECT_NE(window->Tool<level_view::SelectionTool>().DetailsHtml().find("object id " + figure + " FIGURE_SLOT"),
              std::string::npos);

    // A table that cannot be read leaves the names and the setting as they were.
    EXPECT_FALSE(window->Tool<level_view::ObjectNamesTool>().UseTable((config / "none.tsv").string(), true));
    EXPECT_EQ(items.EntryAt(0).cells[1], figure + " FIGURE_SLOT");
    EXPECT_EQ(level_view::RememberedNamesTable(), std::filesystem::absolute(table).string());
    std::filesystem::remove_all(config);
}

}  // namespace
