// File > "Open..." and File > "Recent levels" in the level view: another
// level replaces the one shown whole, unsaved route changes are asked about
// first, a file that is no level leaves the level shown, and the recent
// levels are kept in the config folder, newest first, one gone taken off.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level_view/level_view_window.h"
#include "level_view/recent_levels.h"
#include "level_view/tools/open_level_tool.h"
#include "level_view/tools/route_tool.h"
#include "level_view_link.h"
#include "main_window_fixture.h"
#include "sample_level.h"
#include "test_levels.h"

namespace {

using OpenLevelToolTest = MainWindowTest;
using level_view::RouteTool;

std::string Absolute(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

// The labels of File > Recent levels, in order.
std::vector<std::string> RecentEntries(level_view::LevelViewWindow& window) {
    std::vector<std::string> labels;
    const int at = window.Menu().find_index("File/Recent levels");
    if (at < 0) return labels;
    for (const Fl_Menu_Item* item = window.Menu().menu() + at + 1; item->label() != nullptr; item = item->next())
        labels.emplace_back(item->label());
    return labels;
}

TEST_F(OpenLevelToolTest, OpensLevelsInPlaceAndKeepsTheRecentOnes) {
    const std::string first = test_levels::Write("first.tr4", BuildSampleLevel());
    const std::string second = test_levels::Write("second.tr4", BuildSampleLevel());
    OpenThroughMenu(first);
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    level_view::OpenLevelTool& tool = window->Tool<level_view::OpenLevelTool>();
    const Fl_Menu_Item* open = window->Menu().find_item("File/Open...");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->shortcut(), FL_CTRL + 'o');
    EXPECT_EQ(level_view::LoadRecentLevels(), std::vector<std::string>{Absolute(first)});

    // Another level replaces the one shown; the main window keeps its own.
    ASSERT_TRUE(tool.OpenLevel(second));
    EXPECT_EQ(window->Session().FileName(), "second.tr4");
    EXPECT_STREQ(window->label(), "Level - second.tr4");
    EXPECT_EQ(level_view::LoadRecentLevels(), (std::vector<std::string>{Absolute(second), Absolute(first)}));
    EXPECT_EQ(tool.Recent(), level_view::LoadRecentLevels());
    EXPECT_EQ(RecentEntries(*window), tool.Recent()) << "each path one entry, its slashes no submenus";

    // A file that is no level: said so, and the level shown stays.
    const std::string notLevel = (std::filesystem::path(first).parent_path() / "notes.tr4").string();
    std::ofstream(notLevel, std::ios::trunc) << "not a level";
    EXPECT_FALSE(tool.OpenLevel(notLevel));
    EXPECT_EQ(window->Session().FileName(), "second.tr4");
    EXPECT_NE(window->StatusText().find("Cannot open notes.tr4."), std::string::npos) << window->StatusText();

    // Unsaved route changes are asked about first: kept, the level stays;
    // let go, the level is replaced and not asked about again.
    RouteTool& route = window->Tool<RouteTool>();
    int asked = 0;
    RouteTool::Unsaved answer = RouteTool::Unsaved::Cancel;
    route.askUnsaved = [&](bool mayCancel) {
        ++asked;
        EXPECT_TRUE(mayCancel);
        return answer;
    };
    world::RayHit item;
    item.kind = world::HitKind::Item;
    item.index = 0;
    ASSERT_TRUE(window->Select(item));
    ASSERT_TRUE(route.AddSelection());
    ASSERT_TRUE(route.Editor().Unsaved());
    EXPECT_FALSE(tool.OpenRecent(1));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(window->Session().FileName(), "second.tr4");
    EXPECT_TRUE(route.Editor().Unsaved());
    answer = RouteTool::Unsaved::Discard;
    EXPECT_TRUE(tool.OpenRecent(1));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(window->Session().FileName(), "first.tr4");
    EXPECT_EQ(tool.Recent(), (std::vector<std::string>{Absolute(first), Absolute(second)}));

    // A recent level that is gone: said so, taken off, the level stays.
    std::filesystem::remove(second);
    EXPECT_FALSE(tool.OpenRecent(1));
    EXPECT_NE(window->StatusText().find("second.tr4 is no longer there"), std::string::npos) << window->StatusText();
    EXPECT_EQ(window->Session().FileName(), "first.tr4");
    EXPECT_EQ(tool.Recent(), std::vector<std::string>{Absolute(first)});
    EXPECT_EQ(level_view::LoadRecentLevels(), tool.Recent());
    EXPECT_FALSE(tool.OpenRecent(5)) << "no such entry";
}

}  // namespace
