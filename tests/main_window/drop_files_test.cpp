// Files dropped on the main window and on the level view window,
// delivered by the X server's drag and drop protocol from a source on
// another connection.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level_view/level_view_window.h"
#include "level_view_link.h"
#include "main_window_fixture.h"
#include "test_levels.h"
#include "xdnd_source.h"

// Last: it brings in Xlib, whose macros clash with other headers.
#include <FL/x.H>

namespace {

using namespace std::chrono_literals;

class DropFilesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (IsSkipped()) return;
        form->show();
        for (int i = 0; i < 20; ++i) Fl::wait(0.01);  // mapped, and its first events handled
        ASSERT_TRUE(source.Connected());
    }

    // Drops `text` on the form at the centre of `widget`.
    bool DropOn(const Fl_Widget& widget, const std::string& text) { return DropOn(*form, widget, text); }

    // Drops `text` on a window at the centre of `widget`, one of its children.
    bool DropOn(Fl_Window& window, const Fl_Widget& widget, const std::string& text) {
        const int rootX = window.x() + widget.x() + widget.w() / 2;
        const int rootY = window.y() + widget.y() + widget.h() / 2;
        const size_t shownBefore = responder.messages.size();
        if (!source.Drop(fl_xid(&window), rootX, rootY, text, [] { Fl::wait(0.01); })) return false;
        // The data may come after the source has been told the drop is over,
        // and the form opens what was dropped after that; every opening in
        // these tests shows a message.
        const auto start = std::chrono::steady_clock::now();
        while (responder.messages.size() == shownBefore && std::chrono::steady_clock::now() - start < 10s) {
            Fl::wait(0.01);
        }
        return true;
    }

    static std::string FileUri(const std::string& path) {
        std::string uri = "file://";
        for (char c : path) uri += c == ' ' ? std::string("%20") : std::string(1, c);
        return uri + "\r\n";
    }

    XdndSource source;
};

TEST_F(DropFilesTest, ALevelDroppedAnywhereOnTheWindowOpensAsOpenSourceWould) {
    const struct {
        const char* where;
        const Fl_Widget* widget;
        int moveables;
    } cases[] = {
        {"the 3D panel", &form->Panel1, 3},
        {"the moveable list", &form->ListBox1, 1},
        // Not typed into the box as text: the box keeps the spin factor.
        {"the spin factor box", &form->Edit1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        responder.messages.clear();
        const std::string path =
            test_levels::Write(std::string("dropped level ") + std::to_string(c.moveables) + ".tr4",
                               test_levels::RedSquareLevel(c.moveables, 1));
        ASSERT_TRUE(DropOn(*c.widget, FileUri(path))) << source.Failure();

        EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Se renderiza con 32 bits"});
        EXPECT_EQ(form->GroupBox1.Caption(), "Meshes: 1");
        EXPECT_EQ(form->ListBox1.Count(), c.moveables);
        EXPECT_EQ(form->ListBox2.Count(), 1);
        EXPECT_EQ(currentLevel.numMoveables, static_cast<uint32_t>(c.moveables));
        EXPECT_EQ(form->Edit1.Text(), "1.2");
    }
}

// Whatever Open Source does with a file that is not a readable level, a
// drop of it does the same; a file that cannot be opened leaves the level
// shown and its selection as they were.
TEST_F(DropFilesTest, AFileThatIsNoLevelIsTreatedAsOpenSourceTreatsIt) {
    const std::string shown = test_levels::Write("shown.tr4", test_levels::RedSquareLevel(2, 1));
    const std::string notes = std::filesystem::path(shown).replace_filename("notes.txt").string();
    std::ofstream(notes) << "These are notes, not a level.\n";
    const std::string missing = test_levels::MissingFile();
    const struct {
        const char* what;
        std::string path;
        std::string dropText;
        bool cannotOpen;
    } cases[] = {
        {"a file that is gone", missing, FileUri(missing), true},
        // As plain path text, the way some sources drop files.
        {"a text file", notes, notes + "\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenThroughMenu(shown);
        responder.messages.clear();
        OpenThroughMenu(c.path);
        const std::vector<std::string> menuMessages = MessageTexts();
        const std::string menuCaption = form->GroupBox1.Caption();
        const int menuMoveables = form->ListBox1.Count();
        const int menuStatics = form->ListBox2.Count();

        OpenThroughMenu(shown);
        ClickEntry(form->ListBox1, 1);
        trMoveableD3D* selected = selectedMoveable;
        ASSERT_NE(selected, nullptr);
        responder.messages.clear();
        ASSERT_TRUE(DropOn(form->ListBox2, c.dropText)) << source.Failure();

        EXPECT_EQ(MessageTexts(), menuMessages);
        ASSERT_FALSE(menuMessages.empty());
        EXPECT_NE(menuMessages.back().find(c.path), std::string::npos) << menuMessages.back();
        EXPECT_EQ(form->GroupBox1.Caption(), menuCaption);
        EXPECT_EQ(form->ListBox1.Count(), menuMoveables);
        EXPECT_EQ(form->ListBox2.Count(), menuStatics);
        if (c.cannotOpen) {
            EXPECT_EQ(menuMessages.size(), 1u) << "no colour notice: nothing was opened";
            EXPECT_EQ(form->ListBox1.Count(), 2);
            EXPECT_EQ(form->ListBox2.Count(), 1);
            EXPECT_EQ(selectedMoveable, selected);
            EXPECT_EQ(currentLevel.numMoveables, 2u);
        }
    }
}

// The level view window takes drops as the main window does: a level
// opens as with Open Source and both windows show it; a file that is no
// level is reported and the level shown stays.
TEST_F(DropFilesTest, AFileDroppedOnTheLevelViewOpensAsOnTheMainWindow) {
    OpenThroughMenu(test_levels::Write("shown.tr4", test_levels::RedSquareLevel(2, 1)));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* view = LevelView();
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 20; ++i) Fl::wait(0.01);  // mapped, and its first events handled
    responder.messages.clear();

    const std::string level = test_levels::Write("dropped on the view.tr4", test_levels::RedSquareLevel(3, 1));
    ASSERT_TRUE(DropOn(*view, view->View(), FileUri(level))) << source.Failure();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Se renderiza con 32 bits"});
    EXPECT_EQ(form->GroupBox1.Caption(), "Meshes: 1");
    EXPECT_EQ(form->ListBox1.Count(), 3);
    EXPECT_EQ(form->ListBox2.Count(), 1);
    EXPECT_STREQ(view->label(), "Level - dropped on the view.tr4");

    const std::string notes = std::filesystem::path(level).replace_filename("notes.txt").string();
    std::ofstream(notes) << "These are notes, not a level.\n";
    responder.messages.clear();
    ASSERT_TRUE(DropOn(*view, view->View(), FileUri(notes))) << source.Failure();
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_NE(MessageTexts().front().find(notes), std::string::npos) << MessageTexts().front();
    EXPECT_EQ(form->ListBox1.Count(), 3);
    EXPECT_STREQ(view->label(), "Level - dropped on the view.tr4");
}

TEST_F(DropFilesTest, ADropIsRefusedWhileANoticeIsShown) {
    const std::string second = test_levels::Write("second.tr4", test_levels::RedSquareLevel(4, 0));
    bool droppedDuringNotice = true;
    bool tried = false;
    responder.whileMessageShown = [&] {
        if (tried) return;
        tried = true;
        droppedDuringNotice = DropOn(form->Panel1, FileUri(second));
    };
    OpenThroughMenu(test_levels::Write("first.tr4", test_levels::RedSquareLevel(2, 0)));

    ASSERT_TRUE(tried);
    EXPECT_FALSE(droppedDuringNotice);
    EXPECT_EQ(source.Failure(), "the window refused the drop");
    EXPECT_EQ(form->ListBox1.Count(), 2);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Se renderiza con 32 bits"});
}

}  // namespace
