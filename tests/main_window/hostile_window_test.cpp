// The level view on small hostile levels from our writer: what a file
// holds in the thousands is shown bounded, never sent whole to the X
// server (a cell past its request limit ended the program), and the
// window's panels say what they cannot show.
#include <FL/Fl.H>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "level_view/level_view_window.h"
#include "level_view/shown_text.h"
#include "level_view/tools/export_tool.h"
#include "level_view/tools/lists_tool.h"
#include "level_view/tools/object_mode_tool.h"
#include "level_view/tools/room_map_tool.h"
#include "level_view/tools/selection_tool.h"
#include "level_view/tools/sounds_tool.h"
#include "hostile_levels.h"
#include "level_view_link.h"
#include "sound_files.h"
#include "main_window_fixture.h"
#include "test_levels.h"

// Last: Xlib defines macros (None, Status) that clash with other headers.
#include <FL/Fl_Help_View.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class HostileWindowTest : public MainWindowTest {
protected:
    // Opens the level through the main window, then its level view.
    level_view::LevelViewWindow& OpenLevelView(const std::string& name, const level_writer::HostileLevel& hostile) {
        OpenThroughMenu(test_levels::Write(name, hostile.level, hostile.damage));
        EXPECT_TRUE(Choose("View/Level"));
        level_view::LevelViewWindow* window = LevelView();
        if (window == nullptr) throw std::runtime_error("no level view");
        Fl::flush();
        return *window;
    }
};

void PressKey(level_view::LevelViewWindow& window, int key) {
    Fl::e_keysym = key;
    Fl::e_state = 0;
    Fl::e_text = const_cast<char*>("");
    Fl::e_length = 0;
    Fl::handle(FL_KEYBOARD, &window);
}

// Pixels of the rectangle (window coordinates) as the X server holds
// them after everything was drawn, 0xRRGGBB each.
std::vector<std::uint32_t> ScreenPixels(Fl_Window& window, int x, int y, int width, int height) {
    Fl::flush();
    XSync(fl_display, False);
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(fl_display, fl_xid(&window), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFFu);
    XDestroyImage(image);
    return pixels;
}

// The address space this process holds now, in bytes (0 when unknown).
std::uint64_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmSize:") {
            std::uint64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    return 0;
}

// Dark pixels (text) in the first row's cell of `column` as the table shows it.
int TextPixelsInCell(level_view::LevelViewWindow& window, level_view::ListTable& table, int column) {
    int left = table.x() + Fl::box_dx(table.box());
    for (int c = 0; c < column; ++c) left += table.col_width(c);
    const int top = table.y() + Fl::box_dy(table.box()) + table.col_header_height();
    const int width = std::min(table.col_width(column), table.x() + table.w() - left - 20);
    int dark = 0;
    for (std::uint32_t pixel : ScreenPixels(window, left, top, width, table.row_height(0)))
        dark += ((pixel >> 16) & 0xFF) < 128 && ((pixel >> 8) & 0xFF) < 128 && (pixel & 0xFF) < 128 ? 1 : 0;
    return dark;
}

// A trigger of 20,000 actions on the Triggers tab, a room of 65,535
// openings on the Rooms tab: the cell shows the first and counts the rest,
// and is drawn (at 10,000 actions it was blank, at 20,000 the program
// aborted on the X error). The square's details are bounded the same way.
TEST_F(HostileWindowTest, ListsShowTheFirstOfThousandsAndCountTheRest) {
    struct Case {
        const char* name;
        level_writer::HostileLevel level;
        level_view::ListKind kind;
        int column;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {"long-trigger.tr4", level_writer::SharedTrigger(2, 2, 20000), level_view::ListKind::Triggers, 6,
         "activates item 0 (missing), activates item 1 (missing)", "\u2026 and 19,966 more"},
        {"many-openings.tr4", level_writer::OpeningFlood(65535), level_view::ListKind::Rooms, 6,
         "1 2 (missing) 3 (missing)", "\u2026 and 65,495 more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level_view::LevelViewWindow& window = OpenLevelView(c.name, c.level);
        PressKey(window, 'l');
        level_view::ListsTool& lists = window.Tool<level_view::ListsTool>();
        ASSERT_TRUE(lists.ListsShown());
        lists.Lists().ShowKind(c.kind);
        level_view::ListTable& table = lists.Lists().Table(c.kind);
        ASSERT_GT(table.rows(), 0);
        const std::string& cell = table.EntryAt(0).cells.at(static_cast<std::size_t>(c.column));
        EXPECT_EQ(cell.rfind(c.start, 0), 0u) << cell;
        EXPECT_GE(cell.size(), std::string(c.end).size());
        EXPECT_EQ(cell.substr(cell.size() - std::string(c.end).size()), c.end) << cell;
        EXPECT_LE(cell.size(), level_view::kMostShownBytes);
        EXPECT_GT(TextPixelsInCell(window, table, c.column), 20) << "the cell is drawn, not left blank";
        PressKey(window, 'l');
    }
}

// The square tool's details of that trigger: its first actions, its first
// raw words, a count of the rest, and a page short enough to draw.
TEST_F(HostileWindowTest, ASquareOfALongTriggerIsExplainedInBoundedLines) {
    level_view::LevelViewWindow& window = OpenLevelView("long-trigger.tr4", level_writer::SharedTrigger(2, 2, 20000));
    ASSERT_TRUE(window.FollowLink("square:0:1:1"));
    level_view::SelectionTool& details = window.Tool<level_view::SelectionTool>();
    ASSERT_TRUE(details.DetailsShown());
    const std::string html = details.DetailsHtml();
    EXPECT_NE(html.find("activates item 0"), std::string::npos) << html.substr(0, 2000);
    EXPECT_NE(html.find("\u2026 and 19,960 more"), std::string::npos);
    EXPECT_NE(html.find("<tt>"), std::string::npos) << "the raw words are shown";
    EXPECT_LT(html.size(), 40000u) << "not one line per action";
    Fl::flush();
    // Past 32,767 pixels the window system's coordinates wrap, and the
    // lines below were drawn over those above.
    const Fl_Help_View* shown = nullptr;
    for (int c = 0; c < window.children() && shown == nullptr; ++c)
        shown = dynamic_cast<const Fl_Help_View*>(window.child(c));
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(shown->size(), 0);
    EXPECT_LT(shown->size(), 32767);
}

// A room wider than the map has pixels: with a room selected the map says
// which room and why it draws no grid (it asked to select a room).
TEST_F(HostileWindowTest, TheMapOfARoomTooWideToDrawSaysSo) {
    level_view::LevelViewWindow& window = OpenLevelView("wide-room.tr4", level_writer::SharedTrigger(4000, 2, 1));
    level_view::RoomMapTool& tool = window.Tool<level_view::RoomMapTool>();
    ASSERT_TRUE(window.FollowLink("square:0:3999:1"));
    PressKey(window, 'r');
    ASSERT_TRUE(tool.RoomMapShown());
    EXPECT_EQ(tool.Map().Room(), std::optional<std::uint32_t>(0));
    EXPECT_EQ(tool.Map().Message(), "Room 0 is 4,000 \u00d7 2 squares, more than this panel can map.");
    Fl::flush();
}

// L on 65,536 squares sharing a trigger of 60,000 actions, with the
// process's address space bounded a little above what it holds: the lists
// cannot be made (they take tens of megabytes more), the command is stopped with a notice naming it, the
// window and its level stay, and asked again without the bound the lists
// come. (The window once ended, exit status 0, on a bare std::bad_alloc.)
TEST_F(HostileWindowTest, ACommandThatRunsOutOfMemoryStopsAloneAndTheLevelStays) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves the address space a bound would count";
#endif
    level_view::LevelViewWindow& window =
        OpenLevelView("shared-trigger.tr4", level_writer::SharedTrigger(256, 256, 60000));
    const Fl_Menu_Item* lists = window.Menu().find_item("View/Lists");
    ASSERT_NE(lists, nullptr);
    const std::uint64_t inUse = AddressSpaceInUse();
    ASSERT_GT(inUse, 0u);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    rlimit bounded = before;
    bounded.rlim_cur = inUse + (std::uint64_t{1} << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &bounded), 0);
    window.Menu().picked(lists);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);

    EXPECT_NE(window.StatusText().find("\u201cLists\u201d was stopped: there is not enough memory for it; the level "
                                       "stays open"),
              std::string::npos)
        << window.StatusText();
    EXPECT_FALSE(window.Tool<level_view::ListsTool>().ListsShown());
    EXPECT_EQ(lists->value(), 0) << "the menu does not say the lists are shown";
    EXPECT_TRUE(window.shown());
    EXPECT_TRUE(window.Session().HasLevel());
    Fl::flush();

    window.Menu().picked(lists);
    ASSERT_TRUE(window.Tool<level_view::ListsTool>().ListsShown());
    EXPECT_EQ(window.Tool<level_view::ListsTool>().Lists().Table(level_view::ListKind::Triggers).rows(), 65536);
    EXPECT_NE(lists->value(), 0);
    Fl::flush();
}

// Ctrl+E runs beside the window: it returns at once with a progress bar
// and Cancel under the view; Cancel ends it with nothing written, and
// an export left to run writes its file and takes the bar away. (The
// 32,768-part moveable once held the window 15 to 25 s.)
TEST_F(HostileWindowTest, TheExportRunsBesideTheWindowWithProgressAndCancel) {
    level_view::LevelViewWindow& window =
        OpenLevelView("many-parts.tr4", level_writer::AnimatedMoveableFlood(32768, 63));
    const std::filesystem::path folder = std::filesystem::path(window.Session().Path()).parent_path();
    PressKey(window, FL_Tab);
    ASSERT_TRUE(window.Tool<level_view::ObjectModeTool>().Objects().Choose(world::ObjectSummary::Kind::Moveable, 0));
    level_view::ExportTool& exporter = window.Tool<level_view::ExportTool>();
    const int viewHeight = window.View().h();

    const std::filesystem::path cancelled = folder / "cancelled.glb";
    exporter.ExportShown(cancelled.string());
    ASSERT_TRUE(exporter.Exporting()) << "the window's thread is free while the export runs";
    EXPECT_EQ(exporter.ProgressText().rfind("Exporting Moveable 0", 0), 0u) << exporter.ProgressText();
    EXPECT_LT(window.View().h(), viewHeight) << "the progress bar takes its strip under the view";
    exporter.ExportShown((folder / "second.glb").string());
    EXPECT_NE(window.StatusText().find("An export is under way"), std::string::npos) << window.StatusText();
    exporter.CancelExport();
    while (exporter.Exporting()) Fl::wait(0.05);
    EXPECT_NE(window.StatusText().find("cancelled: nothing was written"), std::string::npos) << window.StatusText();
    EXPECT_FALSE(std::filesystem::exists(cancelled));
    EXPECT_FALSE(std::filesystem::exists(folder / "second.glb"));
    EXPECT_EQ(window.View().h(), viewHeight);

    // A small object exported whole, as the user waits for it.
    const level_writer::HostileLevel small = level_writer::AnimatedMoveableFlood(8, 2);
    level_view::LevelViewWindow& again = OpenLevelView("few-parts.tr4", small);
    PressKey(again, FL_Tab);
    ASSERT_TRUE(again.Tool<level_view::ObjectModeTool>().Objects().Choose(world::ObjectSummary::Kind::Moveable, 0));
    const std::filesystem::path written = folder / "written.glb";
    again.Tool<level_view::ExportTool>().ExportShown(written.string());
    while (again.Tool<level_view::ExportTool>().Exporting()) Fl::wait(0.05);
    EXPECT_NE(again.StatusText().find("Exported Moveable 0"), std::string::npos) << again.StatusText();
    EXPECT_GT(std::filesystem::file_size(written), 100u);
}

// The Sounds panel reads the level's sample block where the file is
// mapped: after the file was cut short on disk it says the file changed,
// rather than listing or playing the zeros read there. A sample whose
// header claims hours is refused by the decoding bound.
TEST_F(HostileWindowTest, SoundsSayTheFileChangedAndRefuseAClaimOfHours) {
    const level_writer::HostileLevel tone = level_writer::OneSample(level_writer::PcmWave(22050, 1, 22050));
    const std::string path = test_levels::Write("cut-short.tr4", tone.level, tone.damage);
    OpenThroughMenu(path);
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    level_view::SoundsTool& tool = window->Tool<level_view::SoundsTool>();
    tool.ShowSounds();
    ASSERT_EQ(tool.Sounds()->Rows().size(), 1u);
    EXPECT_EQ(tool.Sounds()->Rows()[0].rfind("Sample 0 \u00b7 1.00 s", 0), 0u) << tool.Sounds()->Rows()[0];

    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 20000);
    tool.Sounds()->PlaySample(0);
    EXPECT_EQ(tool.Sounds()->StatusText(),
              "Sample 0 is not played: the level file changed on disk since it was read: "
              "open it again to hear its sounds");
    tool.ShowSounds();
    EXPECT_TRUE(tool.Sounds()->Rows().empty());
    EXPECT_EQ(tool.Sounds()->StatusText().rfind("The level file changed on disk", 0), 0u)
        << tool.Sounds()->StatusText();
    window->hide();

    const level_writer::HostileLevel claim =
        level_writer::OneSample(level_writer::FlacClaim((std::uint64_t{1} << 36) - 1, 8, 655350));
    OpenThroughMenu(test_levels::Write("flac-claim.tr4", claim.level, claim.damage));
    ASSERT_TRUE(Choose("View/Level"));
    window = LevelView();
    ASSERT_NE(window, nullptr);
    level_view::SoundsTool& sounds = window->Tool<level_view::SoundsTool>();
    sounds.ShowSounds();
    ASSERT_EQ(sounds.Sounds()->Rows().size(), 1u);
    sounds.Sounds()->PlaySample(0);
    EXPECT_EQ(sounds.Sounds()->StatusText().rfind("Sample 0 cannot be read: ", 0), 0u) << sounds.Sounds()->StatusText();
}

}  // namespace
