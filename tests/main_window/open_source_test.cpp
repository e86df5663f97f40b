// File > Open Source: the dialog, the notice, the lists, replacing a level,
// and files that cannot be opened or are damaged.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "test_levels.h"

namespace {

using OpenSourceTest = MainWindowTest;

// Copies a list's entries in display order, for comparing with whole vectors.
std::vector<std::string> Entries(const ui::ListBox& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Item(i));
    return entries;
}

TEST_F(OpenSourceTest, ListsTheLevelAfterTheNotice) {
    level_writer::Level level = test_levels::RedSquareLevel(3, 2);
    level.meshPointers = std::vector<uint32_t>(4, 0);  // the caption counts meshes, not pointers
    const std::string path = test_levels::Write("three_two.tr4", level);
    int listedDuringNotice = -1;
    bool formActiveDuringNotice = true;
    bool menuTookChoice = false;
    // This runs while the colour notice is up, recording what the window allowed at that moment;
    // the menu choice made then must be refused.
    responder.whileMessageShown = [&] {
        listedDuringNotice = form->ListBox1.Count();
        formActiveDuringNotice = form->active();
        menuTookChoice = Choose("File/Open Source");
    };
    OpenThroughMenu(path);

    ASSERT_EQ(responder.fileDialogs.size(), 1u);
    EXPECT_EQ(responder.fileDialogs[0].text, "Abrir Archivo de Tomb Raider 4");
    EXPECT_EQ(responder.fileDialogs[0].caption, "Tomb Raider 4|*.tr4");
    ASSERT_EQ(responder.messages.size(), 1u);
    // The colour depth is reported with an empty caption, before any entry is listed.
    EXPECT_EQ(responder.messages[0].text, "Se renderiza con 32 bits");
    EXPECT_EQ(responder.messages[0].caption, "");
    // The notice is modal to the window: nothing behind it can be used.
    EXPECT_FALSE(formActiveDuringNotice);
    EXPECT_FALSE(menuTookChoice);
    // The lists are filled only after the notice is dismissed.
    EXPECT_EQ(listedDuringNotice, 0);

    // One mesh is counted although four pointers were written, and the entries are numbered from 0
    // per kind.
    EXPECT_EQ(form->GroupBox1.Caption(), "Meshes: 1");
    EXPECT_EQ(Entries(form->ListBox1), (std::vector<std::string>{"Moveable:0", "Moveable:1", "Moveable:2"}));
    EXPECT_EQ(Entries(form->ListBox2), (std::vector<std::string>{"Static Mesh:0", "Static Mesh:1"}));
    // Opening selects nothing: -1 in both lists, and no selected object.
    EXPECT_EQ(form->ListBox1.ItemIndex(), -1);
    EXPECT_EQ(form->ListBox2.ItemIndex(), -1);
    EXPECT_EQ(moveableObjects.size(), 3u);
    EXPECT_EQ(staticMeshObjects.size(), 2u);
    EXPECT_EQ(selectedMoveable, nullptr);
    EXPECT_EQ(selectedStaticMesh, nullptr);
    ASSERT_NE(levelTextures, nullptr);
    EXPECT_TRUE(levelTextures->Is32Bit());
    EXPECT_TRUE(form->active());
    EXPECT_FALSE(form->Busy());
}

// An adapter that refuses 32-bit textures.
class SixteenBitOpenSourceTest : public MainWindowTest {
public:
    // The adapter refuses the A8R8G8B8 format, so textures fall back to 16 bits.
    SixteenBitOpenSourceTest() { direct3dSettings.refuseA8R8G8B8 = true; }
};

TEST_F(SixteenBitOpenSourceTest, WithoutThirtyTwoBitTexturesEveryOpeningUsesSixteen) {
    const std::string path = test_levels::Write("sixteen.tr4", test_levels::RedSquareLevel(1, 0));
    OpenThroughMenu(path);
    OpenThroughMenu(path);
    // Each opening reports 16 bits again; the second opening does not skip the notice.
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Se renderiza con 16 bits", "Se renderiza con 16 bits"}));
    ASSERT_NE(levelTextures, nullptr);
    EXPECT_FALSE(levelTextures->Is32Bit());
    // RedSquareLevel(1, 0) has no static meshes, so ListBox2 stays empty.
    EXPECT_TRUE(Entries(form->ListBox2).empty());
}

TEST_F(OpenSourceTest, CancelLeavesEverythingAsItWas) {
    OpenThroughMenu(test_levels::Write("keep.tr4", test_levels::RedSquareLevel(2, 1)));
    ClickEntry(form->ListBox1, 1);
    trMoveableD3D* selected = selectedMoveable;
    ASSERT_NE(selected, nullptr);

    ASSERT_TRUE(Choose("File/Open Source"));  // no answer queued: Cancel
    // The dialog was shown twice, but the cancel added no message because nothing was opened.
    EXPECT_EQ(responder.fileDialogs.size(), 2u);
    EXPECT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(selectedMoveable, selected);
    EXPECT_EQ(form->ListBox1.ItemIndex(), 1);
    EXPECT_EQ(form->ListBox1.Count(), 2);
}

TEST_F(OpenSourceTest, ASecondLevelReplacesTheFirst) {
    OpenThroughMenu(test_levels::Write("first.tr4", test_levels::RedSquareLevel(2, 3)));
    ClickEntry(form->ListBox2, 2);
    ASSERT_NE(selectedStaticMesh, nullptr);
    Idle();
    // Selecting a static mesh draws it, so some pixels are no longer white.
    EXPECT_GT(CountNotWhite(PanelPixels()), 0);

    OpenThroughMenu(test_levels::Write("second.tr4", test_levels::RedSquareLevel(4, 0)));
    EXPECT_EQ(Entries(form->ListBox1),
              (std::vector<std::string>{"Moveable:0", "Moveable:1", "Moveable:2", "Moveable:3"}));
    EXPECT_TRUE(Entries(form->ListBox2).empty());
    EXPECT_EQ(selectedMoveable, nullptr);
    EXPECT_EQ(selectedStaticMesh, nullptr);
    EXPECT_EQ(currentLevel.numMoveables, 4u);
    Idle();
    EXPECT_EQ(CountNotWhite(PanelPixels()), 0) << "only the white background until an entry is chosen";
}

TEST_F(OpenSourceTest, AFileThatCannotBeOpenedChangesNothing) {
    OpenThroughMenu(test_levels::Write("shown.tr4", test_levels::RedSquareLevel(2, 1)));
    ClickEntry(form->ListBox1, 0);
    trMoveableD3D* selected = selectedMoveable;
    const Lista_Mesh* meshes = levelMeshes.get();
    // Cleared so that only the messages of the failed opening are counted below.
    responder.messages.clear();

    const std::string missing = test_levels::MissingFile();
    OpenThroughMenu(missing);
    ASSERT_EQ(responder.messages.size(), 1u) << "no colour notice: nothing was opened";
    const std::string& text = responder.messages[0].text;
    EXPECT_NE(text.find(missing), std::string::npos) << text;
    EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
    // The caption is the application title set by the fixture's SetUp.
    EXPECT_EQ(responder.messages[0].caption, "tr4scope");

    EXPECT_EQ(selectedMoveable, selected);
    EXPECT_EQ(levelMeshes.get(), meshes);
    EXPECT_EQ(form->ListBox1.Count(), 2);
    EXPECT_EQ(form->ListBox1.ItemIndex(), 0);
    EXPECT_EQ(currentLevel.numMoveables, 2u);
    Idle();
    EXPECT_GT(CountNotWhite(PanelPixels()), 0) << "the level shown before is still drawn";
}

// A picture chosen by mistake is no level: it is refused as a file that
// cannot be opened, with no colour notice and no damage report, and the
// level shown stays.
TEST_F(OpenSourceTest, AFileThatIsNoLevelIsRefusedAndTheLevelShownStays) {
    OpenThroughMenu(test_levels::Write("shown.tr4", test_levels::RedSquareLevel(2, 1)));
    ClickEntry(form->ListBox1, 1);
    trMoveableD3D* selected = selectedMoveable;
    responder.messages.clear();

    // These are the opening bytes of a picture file, saved under a .tr4 name, so only the content
    // can show it is no level.
    const std::string picture = test_levels::WriteBytes(
        "picture.tr4", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 1, 0});
    OpenThroughMenu(picture);
    ASSERT_EQ(responder.messages.size(), 1u);
    const std::string& text = responder.messages[0].text;
    EXPECT_NE(text.find(picture), std::string::npos) << text;
    // The text names both the path and the reason; the earlier selection, list and level count
    // below all stay as they were.
    EXPECT_NE(text.find("it is not a .tr4 level"), std::string::npos) << text;

    EXPECT_EQ(selectedMoveable, selected);
    EXPECT_EQ(form->ListBox1.Count(), 2);
    EXPECT_EQ(form->ListBox1.ItemIndex(), 1);
    EXPECT_EQ(currentLevel.numMoveables, 2u);
    Idle();
    EXPECT_GT(CountNotWhite(PanelPixels()), 0) << "the level shown before is still drawn";
}

TEST_F(OpenSourceTest, ACannotOpenBeforeAnyLevelLeavesTheWindowEmpty) {
    OpenThroughMenu(test_levels::MissingFile());
    // Only the error is shown; with no level open, the caption and the lists keep their start-up
    // state.
    EXPECT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(levelMeshes, nullptr);
    EXPECT_EQ(form->GroupBox1.Caption(), "Source:");
    EXPECT_EQ(form->ListBox1.Count(), 0);
}

TEST_F(OpenSourceTest, ADamagedFileIsWarnedAboutAndWhatWasReadIsShown) {
    level_writer::Damage damage;
    // Damages the Misc chunk with a declaredExtra of 32; the warning below refers to it as the
    // third chunk.
    damage.declaredExtra[level_writer::Chunk::Misc] = 32;
    const std::string path = test_levels::Write("damaged.tr4", test_levels::RedSquareLevel(2, 1), damage);
    OpenThroughMenu(path);

    // The level still opens, so the colour notice comes first and the damage warning second.
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(responder.messages[0].text, "Se renderiza con 32 bits");
    const std::string& warning = responder.messages[1].text;
    EXPECT_NE(warning.find(path), std::string::npos) << warning;
    EXPECT_NE(warning.find("third chunk"), std::string::npos) << warning;
    EXPECT_EQ(form->ListBox1.Count(), 2);
    // The two moveables and one static mesh read before the damage are still listed, and one of
    // them can be drawn.
    EXPECT_EQ(form->ListBox2.Count(), 1);

    ClickEntry(form->ListBox1, 1);
    Idle();
    EXPECT_GT(CountNotWhite(PanelPixels()), 0);
}

TEST_F(OpenSourceTest, ALevelWithoutMeshDataListsItsObjectsAndDrawsNothing) {
    level_writer::Level level = test_levels::RedSquareLevel(1, 1);
    level.meshes.clear();
    // With no meshes and no pointers, the level holds no mesh data, so levelMeshes stays null and
    // the caption reads 0.
    level.meshPointers = std::vector<uint32_t>{};
    OpenThroughMenu(test_levels::Write("nomeshes.tr4", level));
    EXPECT_EQ(levelMeshes, nullptr);
    EXPECT_EQ(form->GroupBox1.Caption(), "Meshes: 0");
    EXPECT_EQ(form->ListBox1.Count(), 1);
    ClickEntry(form->ListBox1, 0);
    Idle();
    // Selecting an object without mesh data leaves the panel white.
    EXPECT_EQ(CountNotWhite(PanelPixels()), 0);
}

}  // namespace
