// View > Level: the level view window opens on the level Open Source
// loaded, follows the next one, moves with a drag, takes its keys, draws a
// frame too heavy for one go in slices and closes with the main window.
#include <FL/Fl.H>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "level_view/level_view_window.h"
#include "level_view/square_tints.h"
#include "level_view/tools/alternate_groups_tool.h"
#include "level_view/tools/copy_view_tool.h"
#include "level_view/tools/export_tool.h"
#include "level_view/tools/item_animation_tool.h"
#include "level_view/tools/key_help_tool.h"
#include "level_view/tools/lists_tool.h"
#include "level_view/tools/look_through_tool.h"
#include "level_view/tools/markers_tool.h"
#include "level_view/tools/measure_tool.h"
#include "level_view/tools/object_mode_tool.h"
#include "level_view/tools/pages_tool.h"
#include "level_view/tools/room_focus_tool.h"
#include "level_view/tools/room_map_tool.h"
#include "level_view/tools/selection_tool.h"
#include "level_view/tools/sounds_tool.h"
#include "level_view/tools/square_kinds_tool.h"
#include "level_view/tools/square_tool.h"
#include "world_render/bounded_frame.h"
#include "world_render/pixel_pick.h"
#include "world_render/prepared_level.h"
#include "world_render/world_layout.h"
#include "hidden_level.h"
#include "hidden_records.h"
#include "json_value.h"
#include "level_records.h"
#include "level_view_link.h"
#include "main_unit.h"
#include "main_window_fixture.h"
#include "overdraw_level.h"
#include "png_reader.h"
#include "run_program.h"
#include "sample_level.h"
#include "scratch_dir.h"
#include "test_levels.h"
#include "view_test_level.h"

namespace {

using LevelViewTest = MainWindowTest;

int CountNotBackground(const std::vector<std::uint32_t>& pixels) {
    int count = 0;
    for (std::uint32_t pixel : pixels) count += (pixel & 0xFFFFFFu) != 0x303030u ? 1 : 0;
    return count;
}

// What is selected in the window: a hit, a square or a marker.
std::optional<world::RayHit> SelectedHit(level_view::LevelViewWindow& window) {
    const world::RayHit* hit = level_view::HitOf(window.Selected());
    return hit != nullptr ? std::optional<world::RayHit>(*hit) : std::nullopt;
}
std::optional<level_view::SquarePlace> SelectedSquare(level_view::LevelViewWindow& window) {
    const auto* place = std::get_if<level_view::SquarePlace>(&window.Selected());
    return place != nullptr ? std::optional<level_view::SquarePlace>(*place) : std::nullopt;
}
std::optional<level_view::MarkerRef> SelectedMarker(level_view::LevelViewWindow& window) {
    const auto* marker = std::get_if<level_view::MarkerRef>(&window.Selected());
    return marker != nullptr ? std::optional<level_view::MarkerRef>(*marker) : std::nullopt;
}

// Sends a mouse event to the level view's 3D area at its coordinates.
void SendToView(level_view::LevelViewWindow& window, int event, int x, int y, int state, int button) {
    level_view::LevelGlView& view = window.View();
    Fl::e_x = view.x() + x;
    Fl::e_y = view.y() + y;
    Fl::e_x_root = window.x() + Fl::e_x;
    Fl::e_y_root = window.y() + Fl::e_y;
    Fl::e_state = state;
    Fl::e_keysym = FL_Button + button;
    Fl::e_clicks = 0;
    Fl::handle(event, &window);
}

TEST_F(LevelViewTest, ViewLevelOpensOnTheSampleLevelAndADragTurnsIt) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_EQ(LevelView(), nullptr) << "the window opens only when asked";
    const Fl_Menu_Item* entry = form->MainMenu1.find_item("View/Level");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), FL_CTRL + 'l');
    ASSERT_TRUE(Choose("View/Level"));

    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->shown());
    EXPECT_EQ(window->w(), 1024);
    EXPECT_EQ(window->h(), 768);
    EXPECT_STREQ(window->label(), "Level - sample.tr4");
    Fl::flush();
    EXPECT_TRUE(window->View().Failure().empty()) << window->View().Failure();
    EXPECT_NE(window->StatusText().find("4 rooms"), std::string::npos) << window->StatusText();
    EXPECT_NE(window->StatusText().find(" fps"), std::string::npos) << window->StatusText();
    const std::vector<std::uint32_t> before = window->View().FramePixels();
    ASSERT_EQ(before.size(), static_cast<std::size_t>(window->View().w() * window->View().h()));
    EXPECT_GT(CountNotBackground(before), static_cast<int>(before.size() / 10)) << "the level is drawn";

    // A left-drag across the view orbits the camera.
    SendToView(*window, FL_PUSH, 400, 300, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_DRAG, 480, 320, FL_BUTTON1, 0);
    SendToView(*window, FL_RELEASE, 480, 320, 0, FL_LEFT_MOUSE);
    Fl::flush();
    EXPECT_NE(window->View().FramePixels(), before);

    // Keys the 3D area leaves to the window's menu: H lists the keys, 4
    // switches to the alternate state.
    for (int key : {'h', '4'}) {
        Fl::e_keysym = key;
        Fl::e_state = 0;
        Fl::e_text = const_cast<char*>("");
        Fl::e_length = 0;
        Fl::handle(FL_KEYBOARD, window);
    }
    EXPECT_TRUE(window->Tool<level_view::KeyHelpTool>().KeysShown());
    EXPECT_TRUE(window->View().Toggles().alternateRooms);
    EXPECT_NE(window->StatusText().find("alternate state"), std::string::npos) << window->StatusText();

    // The next level opened replaces it; closing the main window closes it.
    OpenThroughMenu(test_levels::Write("square.tr4", test_levels::RedSquareLevel(1, 1)));
    EXPECT_EQ(LevelView(), window);
    EXPECT_STREQ(window->label(), "Level - square.tr4");
    EXPECT_NE(window->StatusText().find("0 rooms"), std::string::npos) << window->StatusText();
    form->Close();
    EXPECT_EQ(LevelView(), nullptr);
}

// tr4scope --level FILE: once the level is open (its notice answered over
// the main window), the level view comes up on it in front, beside the
// main window where the screen has room, else as far right as it allows.
TEST_F(LevelViewTest, TheLevelViewOpensInFrontBesideTheMainWindow) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_EQ(LevelView(), nullptr);
    EXPECT_FALSE(MessageTexts().empty()) << "the open gave its notice before the level view came up";
    ShowLevelViewBeside(*form);

    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->shown());
    EXPECT_TRUE(form->shown()) << "the main window stays open beside it";
    EXPECT_EQ(Fl::first_window(), window) << "in front";
    EXPECT_STREQ(window->label(), "Level - sample.tr4");
    Fl::flush();
    EXPECT_NE(window->StatusText().find("4 rooms"), std::string::npos) << window->StatusText();

    int areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    Fl::screen_work_area(areaX, areaY, areaW, areaH, form->x(), form->y());
    // The window system may move a window by the pixel of its frame.
    const int besideX = form->x() + form->w();
    const int expectedX =
        besideX + window->w() <= areaX + areaW ? besideX : std::max(areaX, areaX + areaW - window->w());
    EXPECT_NEAR(window->x(), expectedX, 1);
    EXPECT_GE(window->y(), areaY);

    // Asked again (a second start on another level), the same window shows it.
    OpenThroughMenu(test_levels::Write("square.tr4", test_levels::RedSquareLevel(1, 1)));
    ShowLevelViewBeside(*form);
    EXPECT_EQ(LevelView(), window);
    EXPECT_STREQ(window->label(), "Level - square.tr4");
}

// F12 saves the view as drawn, at its size, into the pictures folder
// under tr4scope/<level>_<n>.png, the folders made as needed and the next
// number each time; the status line says where.
// While frames are drawn the status line gives their rate; once none has
// followed for a while it gives only the last one's time, not a stale rate.
// One problem is "1 problem".
TEST_F(LevelViewTest, TheStatusLineSaysIdleWhenNothingIsDrawnAndCountsProblemsInWords) {
    level_writer::Level level = BuildSampleLevel();
    ASSERT_GE(level.items.bytes.size(), 4u);
    level.items.bytes[2] = 40;  // item 0 in a room the level does not have
    level.items.bytes[3] = 0;
    OpenThroughMenu(test_levels::Write("one-problem.tr4", level));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    EXPECT_NE(window->StatusText().find(" fps"), std::string::npos) << window->StatusText();
    EXPECT_NE(window->StatusText().find("  |  1 problem (View > Problems)"), std::string::npos) << window->StatusText();

    // Nothing moves: the frames the window's showing asked for end, and the
    // status line then turns idle by itself.
    const auto start = std::chrono::steady_clock::now();
    while (window->StatusText().find("idle") == std::string::npos &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        Fl::wait(0.05);
    EXPECT_NE(window->StatusText().find("idle, last frame "), std::string::npos) << window->StatusText();
    EXPECT_EQ(window->StatusText().find("fps"), std::string::npos) << window->StatusText();
}

TEST_F(LevelViewTest, F12SavesTheViewIntoThePicturesFolder) {
    std::string scratch = (std::filesystem::temp_directory_path() / "tr4scope-pictures-XXXXXX").string();
    ASSERT_NE(mkdtemp(scratch.data()), nullptr);
    const std::filesystem::path pictures = std::filesystem::path(scratch) / "Pictures";
    const char* const previous = getenv("XDG_PICTURES_DIR");
    const std::string restored = previous != nullptr ? previous : "";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);

    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    for (int press = 0; press < 2; ++press) {
        Fl::e_keysym = FL_F + 12;
        Fl::e_state = 0;
        Fl::e_text = const_cast<char*>("");
        Fl::e_length = 0;
        Fl::handle(FL_KEYBOARD, window);
    }

    const std::filesystem::path first = pictures / "tr4scope" / "sample_1.png";
    const std::filesystem::path second = pictures / "tr4scope" / "sample_2.png";
    ASSERT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_NE(window->StatusText().find(second.string()), std::string::npos) << window->StatusText();
    const PngPicture picture = ReadPng(first.string());
    EXPECT_EQ(picture.width, window->View().w());
    EXPECT_EQ(picture.height, window->View().h());
    std::vector<std::uint32_t> shown = window->View().FramePixels();
    ASSERT_EQ(shown.size(), picture.pixels.size());
    for (std::uint32_t& pixel : shown) pixel |= 0xFF000000u;
    EXPECT_TRUE(shown == picture.pixels) << "the picture is the view as drawn";

    if (previous != nullptr) {
        setenv("XDG_PICTURES_DIR", restored.c_str(), 1);
    } else {
        unsetenv("XDG_PICTURES_DIR");
    }
    std::filesystem::remove_all(scratch);
}

// The pictures folder of a test: a scratch folder named in
// XDG_PICTURES_DIR while the object lives.
class ScratchPictures {
public:
    ScratchPictures() {
        std::string scratch = (std::filesystem::temp_directory_path() / "tr4scope-pictures-XXXXXX").string();
        if (mkdtemp(scratch.data()) == nullptr) ADD_FAILURE() << "no scratch folder";
        scratch_ = scratch;
        const char* previous = getenv("XDG_PICTURES_DIR");
        if (previous != nullptr) previous_ = previous;
        setenv("XDG_PICTURES_DIR", (scratch_ / "Pictures").c_str(), 1);
    }
    ~ScratchPictures() {
        if (previous_)
            setenv("XDG_PICTURES_DIR", previous_->c_str(), 1);
        else
            unsetenv("XDG_PICTURES_DIR");
        std::error_code ignored;
        std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(scratch_, ignored);
    }
    std::filesystem::path Folder() const { return scratch_ / "Pictures" / "tr4scope"; }

private:
    std::filesystem::path scratch_;
    std::optional<std::string> previous_;
};

void PressF12(level_view::LevelViewWindow& window) {
    Fl::flush();
    Fl::e_keysym = FL_F + 12;
    Fl::e_state = 0;
    Fl::e_text = const_cast<char*>("");
    Fl::e_length = 0;
    Fl::handle(FL_KEYBOARD, &window);
}

// A name that cannot be looked at is not a taken one: F12 says why it
// cannot save, and the level's name, whatever bytes it holds, shows as
// text in the title.
TEST_F(LevelViewTest, F12SaysWhyItCannotSaveAndTheTitleShowsAnyName) {
    ScratchPictures pictures;
    // 254 bytes: a name the folder takes, whose picture's name (256) it does not.
    const std::string longName = std::string(250, 'a') + ".tr4";
    OpenThroughMenu(test_levels::Write(longName, BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    PressF12(*window);
    EXPECT_NE(window->StatusText().find("Cannot save the view"), std::string::npos) << window->StatusText();
    EXPECT_NE(window->StatusText().find("File name too long"), std::string::npos) << window->StatusText();
    EXPECT_EQ(window->StatusText().find("is taken"), std::string::npos) << window->StatusText();

    OpenThroughMenu(test_levels::Write("bad\xff\x1b.tr4", BuildSampleLevel()));
    EXPECT_STREQ(window->label(), "Level - bad\\xFF\\x1B.tr4");
}

TEST_F(LevelViewTest, F12InAFolderItMayNotEnterSaysSo) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser enters every folder";
    ScratchPictures pictures;
    std::filesystem::create_directories(pictures.Folder());
    std::filesystem::permissions(pictures.Folder(), std::filesystem::perms::owner_read);
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    PressF12(*window);
    EXPECT_NE(window->StatusText().find("Permission denied"), std::string::npos) << window->StatusText();
}

// A room of 32,767 screen-filling rectangles: the frame is drawn in
// slices, the first shown at once; a drag between slices moves the camera
// at once; once the frame is finished, the status line says the level is
// drawn in part, once.
TEST_F(LevelViewTest, AFrameTooHeavyForOneGoIsDrawnInSlicesAndSaysItIsDrawnInPart) {
    OpenThroughMenu(test_levels::Write("overdraw.tr4", overdraw_level::Build(1)));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    level_view::LevelGlView& view = window->View();
    ASSERT_TRUE(view.Failure().empty()) << view.Failure();
    EXPECT_EQ(view.DrawnInPart(), "") << "the first slice is not the whole frame";
    const auto fit =
        static_cast<int>(world_render::kFrameWorkLimit / (world_render::kFaceWork + world_render::kPictureWork));
    const std::string told = "The level is too heavy to draw in full from this camera: the picture shows the first " +
                             std::to_string(fit) + " of the 32767 faces in sight";
    // Reading the picture (F12 saves what it reads) finishes the frame
    // first, so that no half-drawn picture is saved.
    const std::vector<std::uint32_t> first = view.FramePixels();
    EXPECT_EQ(view.DrawnInPart(), told) << "the frame was finished before it was read";
    ASSERT_EQ(first.size(), static_cast<std::size_t>(view.w() * view.h()));
    const std::uint32_t middle = first[static_cast<std::size_t>(view.h() / 2 * view.w() + view.w() / 2)];
    EXPECT_EQ(middle & 0xFFFFFFu, 0x00FF00u) << std::hex << middle;

    const float yaw = view.Camera().yaw;
    SendToView(*window, FL_PUSH, 400, 300, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_DRAG, 430, 300, FL_BUTTON1, 0);
    SendToView(*window, FL_RELEASE, 430, 300, 0, FL_LEFT_MOUSE);
    EXPECT_NE(view.Camera().yaw, yaw) << "answered between slices";

    for (int wait = 0; wait < 2000 && view.DrawnInPart().empty(); ++wait) Fl::wait(0.01);
    EXPECT_EQ(view.DrawnInPart(), told);
    const std::string status = window->StatusText();
    const std::size_t at = status.find(told);
    EXPECT_NE(at, std::string::npos) << status;
    EXPECT_EQ(status.find(told, at + 1), std::string::npos) << "said once: " << status;
}

}  // namespace

namespace {

void PressKey(level_view::LevelViewWindow& window, int key) {
    Fl::e_keysym = key;
    Fl::e_state = 0;
    Fl::e_text = const_cast<char*>("");
    Fl::e_length = 0;
    Fl::handle(FL_KEYBOARD, &window);
}

// Waits, answering events, until `done` or a bound on the waits.
template <typename Done>
void WaitUntil(const Done& done) {
    for (int wait = 0; wait < 6000 && !done(); ++wait) Fl::wait(0.01);
}

// A frame too heavy for one slice (256 rectangles that fill the picture,
// several slices' work) with its texture animated: with key 7 on, the
// texture's steps keep coming, yet each frame is finished and shown, with
// fewer pixels while it animates; once the animation stops and all rests,
// the frame shown is full size again. A drag does the same.
TEST_F(LevelViewTest, FramesAreFinishedWhileThingsAnimateAndFullSizeOnceAllRests) {
    level_writer::Level level = overdraw_level::Build(1);
    level_writer::RoomGeometry room;
    room.numXSectors = room.numZSectors = 8;
    room.yTop = -1024;
    for (const auto& [x, z] : {std::pair<std::int16_t, std::int16_t>{0, 0}, {8192, 0}, {8192, 8192}, {0, 8192}}) {
        level_writer::RoomVertex vertex;
        vertex.x = x;
        vertex.z = z;
        room.vertices.push_back(vertex);
    }
    room.rectangles.assign(256, level_writer::RoomRectangle{{0, 1, 2, 3}, level_writer::kDoubleSided});
    level.rooms = {level_writer::MakeRoom(room)};
    level.objectTextures.push_back(level.objectTextures.front());
    level.animatedTextures = level_writer::AnimatedTextures({{0, 1}});
    OpenThroughMenu(test_levels::Write("animated-overdraw.tr4", level));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    level_view::LevelGlView& view = window->View();
    Fl::flush();
    ASSERT_TRUE(view.Failure().empty()) << view.Failure();
    ASSERT_TRUE(view.HasAnimatedTextures());
    const auto idle = [&] { return window->StatusText().find("idle") != std::string::npos; };
    WaitUntil(idle);
    ASSERT_GE(view.FramesFinished(), 1u);
    EXPECT_EQ(view.ShownDetail(), level_view::FrameDetail::Full) << "at rest";
    EXPECT_NE(window->StatusText().find("idle, last frame "), std::string::npos) << window->StatusText();

    PressKey(*window, '7');
    const std::uint64_t before = view.FramesFinished();
    bool reduced = false, toldReduced = false;
    WaitUntil([&] {
        if (view.ShownDetail() != level_view::FrameDetail::Full) {
            reduced = true;
            toldReduced = toldReduced || window->StatusText().find("of the pixels") != std::string::npos;
        }
        return view.FramesFinished() >= before + 3;
    });
    EXPECT_GE(view.FramesFinished(), before + 3) << "frames are finished while the texture steps";
    EXPECT_TRUE(reduced) << "drawn with fewer pixels while animating";
    EXPECT_TRUE(toldReduced) << window->StatusText();
    EXPECT_NE(window->StatusText().find(" fps (last frame "), std::string::npos) << window->StatusText();

    PressKey(*window, '7');
    WaitUntil(idle);
    EXPECT_TRUE(view.Idle());
    EXPECT_EQ(view.ShownDetail(), level_view::FrameDetail::Full) << "drawn again at full size once all rests";
    EXPECT_EQ(window->StatusText().find("of the pixels"), std::string::npos) << window->StatusText();

    const std::uint64_t still = view.FramesFinished();
    SendToView(*window, FL_PUSH, 400, 300, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_DRAG, 420, 300, FL_BUTTON1, 0);
    SendToView(*window, FL_RELEASE, 420, 300, 0, FL_LEFT_MOUSE);
    reduced = false;
    WaitUntil([&] {
        reduced = reduced || view.ShownDetail() != level_view::FrameDetail::Full;
        return view.FramesFinished() > still && idle();
    });
    EXPECT_TRUE(reduced) << "the frame after the drag has fewer pixels";
    EXPECT_EQ(view.ShownDetail(), level_view::FrameDetail::Full);
    // The picture read is whole and full size.
    EXPECT_EQ(view.FramePixels().size(), static_cast<std::size_t>(view.w() * view.h()));
}

// The pointer over an item outlines it; a click selects it and the
// details panel names it, with links that select what they name; a drag
// selects nothing; Esc clears; I keeps the panel hidden.
TEST_F(LevelViewTest, AClickSelectsWhatIsUnderThePointerAndTheDetailsLinkOn) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    level_view::LevelGlView& view = window->View();
    std::optional<world::RayHit> item;
    int x = 0, y = 0;
    for (int row = 4; row < view.h() && !item; row += 8)
        for (int column = 4; column < view.w() && !item; column += 8)
            if (auto hit = view.PickAt(column, row); hit && hit->kind == world::HitKind::Item) {
                item = hit;
                x = column;
                y = row;
            }
    ASSERT_TRUE(item.has_value()) << "an item of the sample shows from the starting camera";
    EXPECT_FALSE(window->Tool<level_view::SelectionTool>().DetailsShown());

    // The point under the pointer is read from the frame's depth: the
    // frame is finished first, however many slices a busy machine takes.
    view.FramePixels();
    // The pointer comes from outside the view: its first move arrives as an enter.
    Fl::belowmouse(nullptr);
    SendToView(*window, FL_MOVE, x, y, 0, 0);
    ASSERT_TRUE(view.Hovered().has_value());
    EXPECT_EQ(view.Hovered()->kind, world::HitKind::Item);
    EXPECT_NE(window->StatusText().find("room " + std::to_string(item->room) + " at "), std::string::npos)
        << window->StatusText();
    EXPECT_NE(window->StatusText().find("eye "), std::string::npos) << window->StatusText();

    // A drag turns the view and selects nothing.
    SendToView(*window, FL_PUSH, x, y, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_DRAG, x + 40, y, FL_BUTTON1, 0);
    SendToView(*window, FL_RELEASE, x + 40, y, 0, FL_LEFT_MOUSE);
    EXPECT_FALSE(SelectedHit(*window).has_value());
    SendToView(*window, FL_PUSH, x + 40, y, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_DRAG, x, y, FL_BUTTON1, 0);
    SendToView(*window, FL_RELEASE, x, y, 0, FL_LEFT_MOUSE);
    Fl::flush();
    ASSERT_TRUE(view.PickAt(x, y).has_value());
    const world::RayHit underPointer = *view.PickAt(x, y);

    SendToView(*window, FL_PUSH, x, y, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_RELEASE, x, y, 0, FL_LEFT_MOUSE);
    ASSERT_TRUE(SelectedHit(*window).has_value());
    EXPECT_EQ(SelectedHit(*window)->kind, underPointer.kind);
    EXPECT_EQ(SelectedHit(*window)->index, underPointer.index);
    ASSERT_TRUE(window->Tool<level_view::SelectionTool>().DetailsShown());
    EXPECT_GE(window->Tool<level_view::SelectionTool>().Details().x(), view.x() + view.w())
        << "the panel sits beside the view";

    // A link in the panel selects the room it names and frames it.
    const world_render::ViewCamera before = view.Camera();
    const std::string room = "room:" + std::to_string(underPointer.room);
    ASSERT_TRUE(window->FollowLink(room));
    ASSERT_TRUE(SelectedHit(*window).has_value());
    EXPECT_EQ(SelectedHit(*window)->kind, world::HitKind::Room);
    EXPECT_EQ(SelectedHit(*window)->index, underPointer.room);
    EXPECT_NE(
        window->Tool<level_view::SelectionTool>().DetailsHtml().find("<h3>Room " + std::to_string(underPointer.room)),
        std::string::npos);
    EXPECT_TRUE(view.Gliding());
    const auto start = std::chrono::steady_clock::now();
    while (view.Gliding() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) Fl::wait(0.02);
    EXPECT_NE(view.Camera().distance, before.distance);
    EXPECT_FALSE(window->FollowLink("room:4000"));
    EXPECT_EQ(SelectedHit(*window)->index, underPointer.room) << "a link to nothing keeps the selection";

    PressKey(*window, FL_Escape);
    EXPECT_FALSE(SelectedHit(*window).has_value());
    EXPECT_FALSE(window->Tool<level_view::SelectionTool>().DetailsShown());
    EXPECT_TRUE(window->shown()) << "Esc clears the selection, it does not close the window";

    // I hides the panel for the selections that follow, and shows it again.
    PressKey(*window, 'i');
    ASSERT_TRUE(window->FollowLink("item:0"));
    EXPECT_FALSE(window->Tool<level_view::SelectionTool>().DetailsShown());
    PressKey(*window, 'i');
    EXPECT_TRUE(window->Tool<level_view::SelectionTool>().DetailsShown());
}

// L lists the level's rooms, items and statics; typing filters them, a
// row selects its entry in the view and Enter goes there; a selection in
// the view selects its row; a column header sorts.
TEST_F(LevelViewTest, ListsFindAnItemByTypingAndGoToIt) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    level_view::LevelGlView& view = window->View();
    const std::size_t itemCount = view.ShownWorld().items.size();
    ASSERT_GE(itemCount, 3u);

    PressKey(*window, 'l');
    ASSERT_TRUE(window->Tool<level_view::ListsTool>().ListsShown());
    EXPECT_LE(window->Tool<level_view::ListsTool>().Lists().x() + window->Tool<level_view::ListsTool>().Lists().w(),
              view.x())
        << "the lists sit beside the view";
    level_view::ListTable& items = window->Tool<level_view::ListsTool>().Lists().Table(level_view::ListKind::Items);
    EXPECT_EQ(items.Shown().size(), itemCount);
    EXPECT_EQ(window->Tool<level_view::ListsTool>().Lists().Table(level_view::ListKind::Rooms).Shown().size(),
              view.ShownWorld().rooms.size());

    window->Tool<level_view::ListsTool>().Lists().SetFilter("index 2");
    ASSERT_EQ(items.Shown().size(), 1u);
    ASSERT_TRUE(items.EntryAt(0).target.has_value());
    const world::RayHit target = *items.EntryAt(0).target;
    EXPECT_EQ(view.ShownWorld().items[target.index].item, 2u);

    const world_render::ViewCamera before = view.Camera();
    items.onRow(0, false);
    ASSERT_TRUE(SelectedHit(*window).has_value());
    EXPECT_EQ(SelectedHit(*window)->index, target.index);
    EXPECT_FALSE(view.Gliding()) << "a row chosen selects without moving";
    // Enter in the list that has the keyboard goes there.
    Fl::focus(&items);
    PressKey(*window, FL_Enter);
    EXPECT_TRUE(view.Gliding());
    const auto start = std::chrono::steady_clock::now();
    while (view.Gliding() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) Fl::wait(0.02);
    EXPECT_FALSE(view.Gliding());
    const world::Vec3 focus = view.Camera().focus, at = view.ShownWorld().items[target.index].position;
    EXPECT_LT(std::abs(focus.x - at.x) + std::abs(focus.z - at.z), 512.0f) << "the view went to the item";
    EXPECT_LT(view.Camera().distance, before.distance);

    // Selected in the view, the row follows.
    window->Tool<level_view::ListsTool>().Lists().SetFilter("");
    ASSERT_TRUE(window->FollowLink("item:1"));
    int selectedRow = -1;
    for (int row = 0; row < items.rows(); ++row)
        if (items.row_selected(row)) selectedRow = row;
    ASSERT_GE(selectedRow, 0);
    EXPECT_EQ(items.EntryAt(selectedRow).target->index, 1u);
    // Cleared, it leaves no row selected.
    ASSERT_TRUE(window->Select(std::monostate{}));
    for (int row = 0; row < items.rows(); ++row) EXPECT_FALSE(items.row_selected(row)) << "row " << row;

    // Enter typed in the filter goes to the row, the first when none is
    // selected.
    window->Tool<level_view::ListsTool>().Lists().SetFilter("index 0");
    ASSERT_EQ(items.Shown().size(), 1u);
    Fl::focus(&window->Tool<level_view::ListsTool>().Lists().Filter());
    PressKey(*window, FL_Enter);
    ASSERT_TRUE(SelectedHit(*window).has_value());
    EXPECT_EQ(view.ShownWorld().items[SelectedHit(*window)->index].item, 0u);
    EXPECT_TRUE(view.Gliding());
    window->Tool<level_view::ListsTool>().Lists().SetFilter("");

    items.SortBy(1);
    items.SortBy(1);
    EXPECT_FALSE(items.SortAscending());
    for (int row = 1; row < items.rows(); ++row)
        EXPECT_GE(items.EntryAt(row - 1).sortKeys[1], items.EntryAt(row).sortKeys[1]) << "types descending";

    PressKey(*window, FL_Tab);
    EXPECT_FALSE(window->Tool<level_view::ListsTool>().ListsShown()) << "object mode has its own list";
    PressKey(*window, FL_Tab);
    EXPECT_TRUE(window->Tool<level_view::ListsTool>().ListsShown());
}

// O shows only the selected thing's room and its neighbours; + and -
// change how far; the selection stays; O again shows the whole level.
TEST_F(LevelViewTest, OnlyThisRoomHidesTheRestAndKeepsTheSelection) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    level_view::LevelGlView& view = window->View();

    // With nothing selected, the room looked at.
    const auto lookedAt = world::RoomAt(view.ShownWorld(), view.Camera().focus, false);
    PressKey(*window, 'o');
    EXPECT_EQ(window->Tool<level_view::RoomFocusTool>().RoomFocused(), lookedAt.has_value());
    if (lookedAt) {
        EXPECT_EQ(window->Tool<level_view::RoomFocusTool>().FocusedRoom(), *lookedAt);
    }
    if (window->Tool<level_view::RoomFocusTool>().RoomFocused()) PressKey(*window, 'o');
    EXPECT_FALSE(window->Tool<level_view::RoomFocusTool>().RoomFocused());

    ASSERT_TRUE(window->FollowLink("item:0"));
    const world::RayHit selected = *SelectedHit(*window);
    const auto start = std::chrono::steady_clock::now();
    while (view.Gliding() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) Fl::wait(0.02);
    const std::vector<std::uint32_t> whole = view.FramePixels();
    PressKey(*window, 'o');
    ASSERT_TRUE(window->Tool<level_view::RoomFocusTool>().RoomFocused());
    EXPECT_EQ(window->Tool<level_view::RoomFocusTool>().FocusedRoom(), selected.room);
    ASSERT_TRUE(SelectedHit(*window).has_value());
    EXPECT_EQ(SelectedHit(*window)->index, selected.index) << "the selection stays";
    EXPECT_NE(window->StatusText().find("only room " + std::to_string(selected.room)), std::string::npos)
        << window->StatusText();

    window->Tool<level_view::RoomFocusTool>().SetFocusDepth(0);
    view.SetCamera(view.Camera());
    const int alone = CountNotBackground(view.FramePixels());
    for (std::size_t r = 0; r < view.ShownWorld().rooms.size(); ++r) {
        EXPECT_EQ(view.RoomDrawn(r), r == selected.room) << "room " << r;
        EXPECT_FALSE(view.ShownWorld().rooms[r].faces.empty()) << "the world stays whole: room " << r;
    }
    window->Tool<level_view::RoomFocusTool>().SetFocusDepth(3);
    const int more = CountNotBackground(view.FramePixels());
    EXPECT_GT(more, alone) << "rooms further through openings are drawn";

    const Fl_Menu_Item* openings = window->Menu().find_item("View/Openings");
    ASSERT_NE(openings, nullptr);
    window->Menu().picked(openings);
    Fl::flush();
    // Items animate in focus too, the hidden ones staying hidden.
    window->Tool<level_view::RoomFocusTool>().SetFocusDepth(0);
    const int still = CountNotBackground(view.FramePixels());
    window->Tool<level_view::ItemAnimationTool>().SetAnimated(true);
    window->PlayOn(0.5);
    EXPECT_NEAR(CountNotBackground(view.FramePixels()), still, still / 20);
    window->Tool<level_view::ItemAnimationTool>().SetAnimated(false);

    PressKey(*window, 'o');
    EXPECT_FALSE(window->Tool<level_view::RoomFocusTool>().RoomFocused());
    EXPECT_EQ(view.FramePixels(), whole) << "the whole level again, from where it was seen";

    // While on, the focus follows a new selection into its room (O once);
    // a cleared selection leaves it where it is.
    level_view::RoomFocusTool& focus = window->Tool<level_view::RoomFocusTool>();
    PressKey(*window, 'o');
    ASSERT_EQ(focus.FocusedRoom(), selected.room);
    const std::uint32_t other = selected.room == 0 ? 1 : 0;
    ASSERT_TRUE(window->FollowLink("room:" + std::to_string(other)));
    EXPECT_EQ(focus.FocusedRoom(), other);
    EXPECT_TRUE(view.RoomDrawn(other));
    EXPECT_NE(window->StatusText().find("only room " + std::to_string(other)), std::string::npos)
        << window->StatusText();
    ASSERT_TRUE(window->Select(std::monostate{}));
    EXPECT_EQ(focus.FocusedRoom(), other);
}

// G: a click on a floor selects its square, which the details explain and
// outline; Esc clears it; without the tool a click selects as before.
TEST_F(LevelViewTest, TheSquareToolExplainsTheSquareClicked) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    level_view::LevelGlView& view = window->View();
    int x = 0, y = 0;
    std::optional<world::RayHit> floor;
    for (int row = view.h() / 2; row < view.h() && !floor; row += 8)
        for (int column = 8; column < view.w() && !floor; column += 8)
            if (auto hit = view.PickAt(column, row); hit && hit->kind == world::HitKind::Room && hit->point.y == 0) {
                floor = hit;
                x = column;
                y = row;
            }
    ASSERT_TRUE(floor.has_value());

    PressKey(*window, 'g');
    ASSERT_TRUE(window->Tool<level_view::SquareTool>().On());
    SendToView(*window, FL_PUSH, x, y, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_RELEASE, x, y, 0, FL_LEFT_MOUSE);
    ASSERT_TRUE(SelectedSquare(*window).has_value());
    const level_view::SquarePlace place = *SelectedSquare(*window);
    EXPECT_EQ(place.room, floor->room);
    const world::WorldRoom& room = view.ShownWorld().rooms[place.room];
    EXPECT_EQ(place.x, static_cast<int>((floor->point.x - static_cast<float>(room.originX)) / 1024));
    EXPECT_EQ(place.z, static_cast<int>((floor->point.z - static_cast<float>(room.originZ)) / 1024));
    EXPECT_FALSE(SelectedHit(*window).has_value());
    ASSERT_TRUE(window->Tool<level_view::SelectionTool>().DetailsShown());
    EXPECT_NE(window->Tool<level_view::SelectionTool>().DetailsHtml().find("<h3>Square " + std::to_string(place.x) +
                                                                           ", " + std::to_string(place.z)),
              std::string::npos)
        << window->Tool<level_view::SelectionTool>().DetailsHtml();

    PressKey(*window, FL_Escape);
    EXPECT_FALSE(SelectedSquare(*window).has_value());
    EXPECT_FALSE(window->Tool<level_view::SelectionTool>().DetailsShown());

    PressKey(*window, 'g');
    EXPECT_FALSE(window->Tool<level_view::SquareTool>().On());
    SendToView(*window, FL_PUSH, x, y, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_RELEASE, x, y, 0, FL_LEFT_MOUSE);
    EXPECT_FALSE(SelectedSquare(*window).has_value());
    ASSERT_TRUE(SelectedHit(*window).has_value());
    EXPECT_EQ(SelectedHit(*window)->kind, world::HitKind::Room);
}

// View > Markers shows the level's cameras, with a legend under the view;
// a click on one selects it for the details panel, which lists the
// triggers that use it; switched off, a click there selects no marker.
TEST_F(LevelViewTest, AMarkerShownIsPickedLikeAnItem) {
    OpenThroughMenu(test_levels::Write("hidden.tr4", hidden_level::Description()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    level_view::LevelGlView& view = window->View();
    const auto& written = hidden_level::Cameras().front();
    const world::Vec3 place{static_cast<float>(written.position.x), static_cast<float>(written.position.y),
                            static_cast<float>(written.position.z)};
    // Look at the camera from a little way off, so it stands mid-picture.
    world_render::ViewCamera camera = view.Camera();
    camera.focus = place;
    camera.distance = 3000;
    view.SetCamera(camera);
    int x = view.w() / 2, y = view.h() / 2;

    EXPECT_FALSE(window->Tool<level_view::MarkersTool>().MarkerAt(x, y).has_value()) << "no markers shown yet";
    const Fl_Menu_Item* cameras = window->Menu().find_item("View/Markers/Cameras");
    ASSERT_NE(cameras, nullptr);
    const int fullHeight = view.h();
    window->Menu().picked(cameras);
    EXPECT_TRUE(window->Tool<level_view::MarkersTool>().Legend().visible());
    EXPECT_LT(view.h(), fullHeight) << "the legend takes its strip under the view";
    y = view.h() / 2;
    SendToView(*window, FL_PUSH, x + 2, y + 1, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_RELEASE, x + 2, y + 1, 0, FL_LEFT_MOUSE);
    ASSERT_TRUE(SelectedMarker(*window).has_value());
    EXPECT_EQ(SelectedMarker(*window)->kind, level_view::MarkerKind::Camera);
    EXPECT_EQ(SelectedMarker(*window)->index, 0u);
    ASSERT_TRUE(window->Tool<level_view::SelectionTool>().DetailsShown());
    EXPECT_NE(window->Tool<level_view::SelectionTool>().DetailsHtml().find("<h3>Camera 0</h3>"), std::string::npos)
        << window->Tool<level_view::SelectionTool>().DetailsHtml();
    EXPECT_NE(window->Tool<level_view::SelectionTool>().DetailsHtml().find("<b>Triggered by</b>"), std::string::npos)
        << window->Tool<level_view::SelectionTool>().DetailsHtml();
    EXPECT_FALSE(SelectedHit(*window).has_value());

    // With the markers shown, a click on empty space clears the selection.
    std::optional<std::pair<int, int>> empty;
    for (int row = 4; row < view.h() && !empty; row += 16)
        for (int column = 4; column < view.w() && !empty; column += 16)
            if (!view.PickAt(column, row) && !window->Tool<level_view::MarkersTool>().MarkerAt(column, row))
                empty = std::make_pair(column, row);
    ASSERT_TRUE(empty.has_value()) << "the level leaves some of the picture empty";
    SendToView(*window, FL_PUSH, empty->first, empty->second, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_RELEASE, empty->first, empty->second, 0, FL_LEFT_MOUSE);
    EXPECT_FALSE(SelectedMarker(*window).has_value());
    EXPECT_TRUE(level_view::Empty(window->Selected()));
    SendToView(*window, FL_PUSH, x + 2, y + 1, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_RELEASE, x + 2, y + 1, 0, FL_LEFT_MOUSE);
    ASSERT_TRUE(SelectedMarker(*window).has_value());

    PressKey(*window, FL_Escape);
    EXPECT_FALSE(SelectedMarker(*window).has_value());
    window->Menu().picked(cameras);
    EXPECT_FALSE(window->Tool<level_view::MarkersTool>().MarkerAt(x, y).has_value());
    EXPECT_FALSE(window->Tool<level_view::MarkersTool>().Legend().visible());
    EXPECT_EQ(view.h(), fullHeight);

    // R shows the selected room's map; a click on a square selects it.
    ASSERT_TRUE(window->FollowLink("room:0"));
    PressKey(*window, 'r');
    ASSERT_TRUE(window->Tool<level_view::RoomMapTool>().RoomMapShown());
    EXPECT_EQ(window->Tool<level_view::RoomMapTool>().Map().Room(), std::optional<std::uint32_t>(0));
    level_view::RoomMap& map = window->Tool<level_view::RoomMapTool>().Map();
    std::optional<level_view::SquarePlace> target;
    int mx = 0, my = 0;
    for (int row = map.y(); row < map.y() + map.h() && !target; row += 3)
        for (int column = map.x(); column < map.x() + map.w() && !target; column += 3)
            if (auto square = map.SquareAtPixel(column, row);
                square && !level_view::OpeningOf(window->Session().Hidden(), *square)) {
                target = square;
                mx = column;
                my = row;
            }
    ASSERT_TRUE(target.has_value());
    Fl::e_x = mx;
    Fl::e_y = my;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    static_cast<Fl_Widget&>(map).handle(FL_PUSH);
    ASSERT_TRUE(SelectedSquare(*window).has_value());
    EXPECT_EQ(*SelectedSquare(*window), *target);
    PressKey(*window, FL_Escape);
    PressKey(*window, 'r');
    EXPECT_FALSE(window->Tool<level_view::RoomMapTool>().RoomMapShown());

    // The lists hold the triggers and cameras: a trigger's row selects its
    // square, a camera's its marker, shown for it, and Enter looks through
    // it (Esc gives the camera back).
    PressKey(*window, 'l');
    ASSERT_TRUE(window->Tool<level_view::ListsTool>().ListsShown());
    level_view::ListTable& triggers =
        window->Tool<level_view::ListsTool>().Lists().Table(level_view::ListKind::Triggers);
    ASSERT_EQ(triggers.Shown().size(), window->Session().Hidden().triggers.size());
    ASSERT_GT(triggers.rows(), 0);
    triggers.onRow(0, false);
    ASSERT_TRUE(SelectedSquare(*window).has_value());
    EXPECT_EQ(*SelectedSquare(*window), *triggers.EntryAt(0).square);
    level_view::ListTable& cameraRows =
        window->Tool<level_view::ListsTool>().Lists().Table(level_view::ListKind::Cameras);
    ASSERT_GT(cameraRows.rows(), 0);
    cameraRows.onRow(0, true);
    ASSERT_TRUE(SelectedMarker(*window).has_value());
    EXPECT_EQ(*SelectedMarker(*window), *cameraRows.EntryAt(0).marker);
    EXPECT_FALSE(SelectedSquare(*window).has_value());
    EXPECT_TRUE(window->Tool<level_view::LookThroughTool>().Looking());
    PressKey(*window, FL_Escape);
    EXPECT_FALSE(window->Tool<level_view::LookThroughTool>().Looking());
    PressKey(*window, 'l');

    // A link to a camera (as a trigger names one) shows and selects its marker.
    ASSERT_TRUE(window->FollowLink("camera:" + std::to_string(hidden_level::kCameras - 1)));
    ASSERT_TRUE(SelectedMarker(*window).has_value());
    EXPECT_EQ(SelectedMarker(*window)->kind, level_view::MarkerKind::Sink);
    EXPECT_NE(window->Menu().find_item("View/Markers/Sinks")->value(), 0);
    EXPECT_FALSE(window->FollowLink("camera:99"));
    PressKey(*window, FL_Escape);

    // T marks the squares by kind, with a legend under the view.
    const int height = view.h();
    PressKey(*window, 't');
    EXPECT_TRUE(window->Tool<level_view::SquareKindsTool>().SquareKindsShown());
    EXPECT_LT(view.h(), height) << "the legend takes its strip under the view";
    PressKey(*window, 't');
    EXPECT_EQ(view.h(), height);
}

// The colour of the window's pixel (x, y from the top left) as shown: the
// frame with what is drawn over it.
view_test::Colour ShownPixel(level_view::LevelGlView& view, int x, int y) {
    const std::vector<std::uint32_t> pixels = view.ShownPixels();
    const std::uint32_t argb =
        pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(view.w()) + static_cast<std::size_t>(x));
    return view_test::Colour{static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                             static_cast<int>(argb & 0xFF)};
}

// With T a trigger square shows in the triggers' colour where it lies: its
// diagonals cross at its middle.
TEST_F(LevelViewTest, ATriggerSquareShowsInItsColourWhereItLies) {
    OpenThroughMenu(test_levels::Write("hidden.tr4", hidden_level::Description()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    level_view::LevelGlView& view = window->View();
    const auto tints = level_view::SquareTintLines(window->Session().Hidden(), view.ShownWorld(), {});
    const std::vector<level_view::LineSegment>& triggers =
        tints[static_cast<std::size_t>(level_view::SquareKind::Trigger)];
    const auto diagonal = std::find_if(triggers.begin(), triggers.end(), [](const level_view::LineSegment& line) {
        return line.from.x != line.to.x && line.from.z != line.to.z;
    });
    ASSERT_NE(diagonal, triggers.end());
    const world::Vec3 middle{(diagonal->from.x + diagonal->to.x) / 2, (diagonal->from.y + diagonal->to.y) / 2,
                             (diagonal->from.z + diagonal->to.z) / 2};
    world_render::ViewCamera camera = view.Camera();
    camera.focus = middle;
    camera.pitch = 1.2f;
    camera.distance = 2500;
    view.SetCamera(camera);
    const level_view::KindColour colour = level_view::SquareKindColour(level_view::SquareKind::Trigger);
    const view_test::Colour expected{static_cast<int>(std::lround(colour.r * 255)),
                                     static_cast<int>(std::lround(colour.g * 255)),
                                     static_cast<int>(std::lround(colour.b * 255))};
    // The legend under the view changes its height, and so the picture.
    const auto shownAtMiddle = [&] {
        Fl::flush();
        const auto [x, y] = view_test::PixelOf(view.Camera(), middle, view.w(), view.h());
        return ShownPixel(view, x, y);
    };
    EXPECT_FALSE(view_test::Close(shownAtMiddle(), expected, 8)) << "not marked before T";
    PressKey(*window, 't');
    EXPECT_TRUE(view_test::Near(shownAtMiddle(), expected, 8));
}

// View > Alternate groups lists the sample's one group; switched on, its
// alternate room (the flooded courtyard) stands in the normal state.
TEST_F(LevelViewTest, AnAlternateGroupSwitchesItsRoomsAlone) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    level_view::LevelGlView& view = window->View();
    ASSERT_EQ(view.ShownWorld().alternatePairs.size(), 1u);
    const world::AlternatePair pair = view.ShownWorld().alternatePairs[0];
    const std::vector<std::uint32_t> normal = view.FramePixels();
    const Fl_Menu_Item* group = window->Menu().find_item("View/Alternate groups/Group 0");
    ASSERT_NE(group, nullptr);
    window->Menu().picked(group);
    EXPECT_EQ(window->Tool<level_view::AlternateGroupsTool>().GroupsOn(), (std::set<std::uint8_t>{0}));
    EXPECT_FALSE(view.RoomDrawn(pair.room));
    EXPECT_TRUE(view.RoomDrawn(pair.alternate));
    EXPECT_TRUE(world::RoomShown(view.ShownWorld().rooms[pair.room], false)) << "the world stays as decoded";
    EXPECT_NE(view.FramePixels(), normal) << "the flooded courtyard is drawn";
    window->Menu().picked(window->Menu().find_item("View/Alternate groups/Group 0"));
    EXPECT_TRUE(window->Tool<level_view::AlternateGroupsTool>().GroupsOn().empty());
    EXPECT_EQ(view.FramePixels(), normal);
}

// M, then two clicks on the floor: the distance between the points the
// clicks met, in units and squares; a click while measuring selects nothing.
TEST_F(LevelViewTest, MeasuringGivesTheDistanceBetweenTwoClickedSurfaces) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    level_view::LevelGlView& view = window->View();
    // Two pixels on the same room's floor, well apart.
    std::optional<world::RayHit> first, second;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (int row = view.h() / 2; row < view.h() && !second; row += 8)
        for (int column = 8; column < view.w() && !second; column += 8) {
            const auto hit = view.PickAt(column, row);
            if (!hit || hit->kind != world::HitKind::Room || hit->point.y != 0) continue;
            if (!first) {
                first = hit;
                x1 = column;
                y1 = row;
            } else if (hit->room == first->room && std::abs(hit->point.x - first->point.x) > 1024) {
                second = hit;
                x2 = column;
                y2 = row;
            }
        }
    ASSERT_TRUE(second.has_value()) << "the sample's floor shows from the starting camera";

    view.FramePixels();  // the points are read from the finished frame's depth
    PressKey(*window, 'm');
    ASSERT_TRUE(window->Tool<level_view::MeasureTool>().Measuring());
    EXPECT_NE(window->StatusText().find("measuring: click the first point"), std::string::npos) << window->StatusText();
    SendToView(*window, FL_PUSH, x1, y1, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_RELEASE, x1, y1, 0, FL_LEFT_MOUSE);
    EXPECT_NE(window->StatusText().find("click the second point"), std::string::npos) << window->StatusText();
    SendToView(*window, FL_PUSH, x2, y2, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(*window, FL_RELEASE, x2, y2, 0, FL_LEFT_MOUSE);
    EXPECT_FALSE(SelectedHit(*window).has_value()) << "clicks while measuring select nothing";
    ASSERT_TRUE(window->Tool<level_view::MeasureTool>().Measured().Done());

    const world::Vec3 between = second->point - first->point;
    const float expected = std::sqrt(world::Dot(between, between));
    const std::string status = window->StatusText();
    const std::size_t at = status.find("distance ");
    ASSERT_NE(at, std::string::npos) << status;
    EXPECT_NEAR(std::stof(status.substr(at + 9)), expected, expected * 0.01f) << status;
    EXPECT_NE(status.find(" squares)", at), std::string::npos) << status;

    // M again ends measuring, and the line and its distance go with it.
    level_view::MeasureTool& measure = window->Tool<level_view::MeasureTool>();
    PressKey(*window, 'm');
    EXPECT_FALSE(measure.Measuring());
    EXPECT_FALSE(measure.Measured().Done());
    EXPECT_EQ(window->StatusText().find("distance "), std::string::npos) << window->StatusText();
    EXPECT_EQ(window->Menu().find_item("View/Measure")->value(), 0);

    // So does Esc, for a measurement done or only begun.
    for (const bool both : {true, false}) {
        PressKey(*window, 'm');
        ASSERT_TRUE(measure.Measuring());
        SendToView(*window, FL_PUSH, x1, y1, FL_BUTTON1, FL_LEFT_MOUSE);
        SendToView(*window, FL_RELEASE, x1, y1, 0, FL_LEFT_MOUSE);
        if (both) {
            SendToView(*window, FL_PUSH, x2, y2, FL_BUTTON1, FL_LEFT_MOUSE);
            SendToView(*window, FL_RELEASE, x2, y2, 0, FL_LEFT_MOUSE);
        }
        ASSERT_FALSE(measure.Measured().Lines().empty());
        PressKey(*window, FL_Escape);
        EXPECT_FALSE(measure.Measuring());
        EXPECT_TRUE(measure.Measured().Lines().empty()) << (both ? "done" : "begun");
        EXPECT_EQ(window->StatusText().find("distance "), std::string::npos) << window->StatusText();
        EXPECT_EQ(window->Menu().find_item("View/Measure")->value(), 0);
    }
}

// View > Copy view as command gives the command that draws the view: the
// level, the camera and the view's size; the field of view follows the menu.
TEST_F(LevelViewTest, CopyViewAsCommandNamesTheLevelTheCameraAndTheSize) {
    const std::string path = test_levels::Write("sample.tr4", BuildSampleLevel());
    OpenThroughMenu(path);
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    const Fl_Menu_Item* wide = window->Menu().find_item("View/Field of view/90\u00b0");
    ASSERT_NE(wide, nullptr);
    window->Menu().picked(wide);
    EXPECT_NEAR(window->View().Camera().fovY, 3.14159265f / 2, 1e-5f);
    const std::string command = window->Tool<level_view::CopyViewTool>().CopyViewAsCommand();
    const std::string size = std::to_string(window->View().w()) + "x" + std::to_string(window->View().h());
    EXPECT_EQ(command.rfind("tr4scope --view '" + path + "' --level --eye ", 0), 0u) << command;
    EXPECT_NE(command.find(" --fov 90 --size " + size + " --out view.png"), std::string::npos) << command;
    EXPECT_NE(window->StatusText().find("Copied the view as a command"), std::string::npos) << window->StatusText();
}

// View > Field of view checks the angle the camera has, wherever it came
// from (the menu, a camera given at the start, a flyby camera looked
// through); an angle the menu does not offer checks none.
TEST_F(LevelViewTest, TheFieldOfViewEntriesFollowTheCamerasAngle) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    const auto checked = [&] {
        std::string angles;
        for (const char* angle : {"40", "60", "75", "90"}) {
            const Fl_Menu_Item* item =
                window->Menu().find_item(("View/Field of view/" + std::string(angle) + "\u00b0").c_str());
            if (item != nullptr && item->value() != 0) angles += std::string(angles.empty() ? "" : " ") + angle;
        }
        return angles;
    };
    EXPECT_EQ(checked(), "60");
    const struct {
        float degrees;
        const char* checked;
    } cases[] = {{75, "75"}, {50, ""}, {90.2f, "90"}, {40, "40"}};
    for (const auto& c : cases) {
        world_render::ViewCamera camera = window->View().Camera();
        camera.fovY = c.degrees * 3.14159265f / 180;
        window->View().SetCamera(camera);
        EXPECT_EQ(checked(), c.checked) << c.degrees;
    }
    window->Menu().picked(window->Menu().find_item("View/Field of view/60\u00b0"));
    EXPECT_EQ(checked(), "60");
    EXPECT_NEAR(window->View().Camera().fovY, 3.14159265f / 3, 1e-5f);
}

// Tab lists the level's objects beside the view; the one chosen is drawn
// alone, and Tab again shows the level as it was.
TEST_F(LevelViewTest, TabListsTheObjectsAndTheOneChosenIsDrawnAlone) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    const std::vector<std::uint32_t> level = window->View().FramePixels();

    PressKey(*window, FL_Tab);
    ASSERT_TRUE(window->ObjectMode());
    const std::vector<std::string> rows = window->Tool<level_view::ObjectModeTool>().Objects().Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().rfind("Moveable 0", 0), 0u) << rows.front();
    EXPECT_GE(window->View().x(), window->Tool<level_view::ObjectModeTool>().Objects().x() +
                                      window->Tool<level_view::ObjectModeTool>().Objects().w())
        << "the view sits beside the list";

    window->Tool<level_view::ObjectModeTool>().Objects().SetFilter("static");
    const std::vector<std::string> statics = window->Tool<level_view::ObjectModeTool>().Objects().Rows();
    ASSERT_FALSE(statics.empty());
    for (const std::string& row : statics) EXPECT_EQ(row.rfind("Static mesh", 0), 0u) << row;
    window->Tool<level_view::ObjectModeTool>().Objects().SetFilter("");
    EXPECT_EQ(window->Tool<level_view::ObjectModeTool>().Objects().Rows().size(), rows.size());

    ASSERT_TRUE(window->Tool<level_view::ObjectModeTool>().Objects().Choose(world::ObjectSummary::Kind::Moveable, 1));
    ASSERT_TRUE(window->Tool<level_view::ObjectModeTool>().ShownObject());
    EXPECT_EQ(window->Tool<level_view::ObjectModeTool>().ShownObject()->index, 1u);
    Fl::flush();
    const std::vector<std::uint32_t> alone = window->View().FramePixels();
    EXPECT_GT(CountNotBackground(alone), 0) << "the moveable is drawn";
    EXPECT_NE(window->StatusText().find("Moveable 1"), std::string::npos) << window->StatusText();

    PressKey(*window, FL_Tab);
    EXPECT_FALSE(window->ObjectMode());
    Fl::flush();
    EXPECT_EQ(window->View().FramePixels(), level) << "the level as it was, from where it was seen";
    EXPECT_NE(window->StatusText().find("4 rooms"), std::string::npos) << window->StatusText();
}

}  // namespace

namespace {

// View > Texture Pages shows the level's pages and names the object
// textures under the pointer; + and - zoom.
TEST_F(LevelViewTest, TexturePagesNameTheObjectTexturesOfATexel) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    const Fl_Menu_Item* entry = window->Menu().find_item("View/Texture Pages...");
    ASSERT_NE(entry, nullptr);
    window->Menu().picked(entry);
    level_view::PageBrowser* pages = window->Tool<level_view::PagesTool>().Pages();
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->shown());
    EXPECT_NE(pages->StatusText().find(" pages"), std::string::npos) << pages->StatusText();

    const world_render::PreparedLevel level = world_render::PrepareLevel(currentLevel);
    ASSERT_FALSE(level.world.textures.empty());
    const world::FaceTexture& first = level.world.textures[0];
    const std::string text = pages->Describe(first.page, first.uv[0].x, first.uv[0].y);
    EXPECT_NE(text.find("object texture 0 \u00b7"), std::string::npos) << text;
    EXPECT_NE(text.find(" faces"), std::string::npos) << text;

    EXPECT_EQ(pages->Zoom(), 1);
    pages->SetZoom(3);
    EXPECT_EQ(pages->Zoom(), 3);
    pages->SetZoom(9);
    EXPECT_EQ(pages->Zoom(), 4);

    // Ctrl+W while the pages hold the keyboard closes them, not the level
    // view, though the pointer is over the level view.
    Fl::focus(pages);
    Fl::belowmouse(&window->View());
    Fl::e_keysym = 'w';
    Fl::e_state = FL_CTRL;
    Fl::e_text = const_cast<char*>("\x17");
    Fl::e_length = 1;
    Fl::handle(FL_KEYBOARD, pages);
    EXPECT_FALSE(pages->shown());
    EXPECT_TRUE(window->shown());

    window->Menu().picked(entry);
    ASSERT_TRUE(pages->shown());
    window->hide();
    EXPECT_FALSE(pages->shown()) << "closing the level view closes its pages";
}

}  // namespace

namespace {

void PutWord(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int k = 0; k < size; ++k) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

// A sample entry of the trailing block: sizes, then a PCM WAVE file of
// `frames` 16-bit mono frames at 22050 a second.
void AddSample(level_writer::Level& level, std::uint32_t frames) {
    std::vector<std::uint8_t> wave{'R', 'I', 'F', 'F'};
    PutWord(wave, 36 + frames * 2, 4);
    wave.insert(wave.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutWord(wave, 16, 4);
    PutWord(wave, 1, 2);  // PCM
    PutWord(wave, 1, 2);  // mono
    PutWord(wave, 22050, 4);
    PutWord(wave, 44100, 4);
    PutWord(wave, 2, 2);
    PutWord(wave, 16, 2);
    wave.insert(wave.end(), {'d', 'a', 't', 'a'});
    PutWord(wave, frames * 2, 4);
    wave.resize(wave.size() + frames * 2, 0);
    PutWord(level.sampleBytes, static_cast<std::uint32_t>(wave.size()), 4);
    PutWord(level.sampleBytes, static_cast<std::uint32_t>(wave.size()), 4);
    level.sampleBytes.insert(level.sampleBytes.end(), wave.begin(), wave.end());
    ++level.numSamples;
}

// View > Sounds lists the level's samples with their length; a click plays
// one, or says why it cannot (no audio device here), and nothing fails.
TEST_F(LevelViewTest, SoundsListTheSamplesWithTheirLength) {
    level_writer::Level level = BuildSampleLevel();
    level.numSamples = 0;
    level.sampleBytes.clear();
    AddSample(level, 11025);
    AddSample(level, 2205);
    OpenThroughMenu(test_levels::Write("sounds.tr4", level));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    window->Menu().picked(window->Menu().find_item("View/Sounds..."));
    level_view::SoundWindow* sounds = window->Tool<level_view::SoundsTool>().Sounds();
    ASSERT_NE(sounds, nullptr);
    const std::vector<std::string> rows = sounds->Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rfind("Sample 0 \u00b7 0.50 s", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1].rfind("Sample 1 \u00b7 0.10 s", 0), 0u) << rows[1];
    sounds->PlaySample(1);
    const std::string status = sounds->StatusText();
    EXPECT_TRUE(status == "Playing sample 1" || status.rfind("Sample 1 is not played: ", 0) == 0) << status;
    window->hide();
    EXPECT_FALSE(sounds->shown());
}

}  // namespace

namespace {

// File > Export as glTF writes what the view shows: the level, or the
// object of object mode; the status line says where.
TEST_F(LevelViewTest, ExportWritesTheLevelOrTheObjectShown) {
    const std::string levelPath = test_levels::Write("sample.tr4", BuildSampleLevel());
    const auto levelSize = std::filesystem::file_size(levelPath);
    OpenThroughMenu(levelPath);
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    const std::filesystem::path folder = std::filesystem::path(levelPath).parent_path();

    level_view::ExportTool& exporter = window->Tool<level_view::ExportTool>();
    // The export runs beside the window: wait for it as the user does.
    const auto exportAndWait = [&](const std::string& path) {
        exporter.ExportShown(path);
        while (exporter.Exporting()) Fl::wait(0.05);
    };
    const std::string levelModel = (folder / "level.glb").string();
    exportAndWait(levelModel);
    EXPECT_NE(window->StatusText().find("Exported the level as"), std::string::npos) << window->StatusText();
    EXPECT_GT(std::filesystem::file_size(levelModel), 1000u);

    PressKey(*window, FL_Tab);
    ASSERT_TRUE(window->Tool<level_view::ObjectModeTool>().Objects().Choose(world::ObjectSummary::Kind::Moveable, 1));
    const std::string objectModel = (folder / "moveable.gltf").string();
    exportAndWait(objectModel);
    EXPECT_NE(window->StatusText().find("Exported Moveable 1"), std::string::npos) << window->StatusText();
    EXPECT_TRUE(std::filesystem::exists(objectModel));
    EXPECT_TRUE(std::filesystem::exists(folder / "moveable.bin"));

    // A name the dialog took that is no glTF model's: nothing written.
    exportAndWait((folder / "model.obj").string());
    EXPECT_NE(window->StatusText().find("does not end in .glb or .gltf"), std::string::npos) << window->StatusText();
    EXPECT_FALSE(std::filesystem::exists(folder / "model.obj"));

    window->Tool<level_view::ExportTool>().ExportShown(levelPath);
    EXPECT_NE(window->StatusText().find("would replace the level"), std::string::npos) << window->StatusText();
    EXPECT_EQ(std::filesystem::file_size(levelPath), levelSize) << "the level is as it was";

    // Nor through a file written beside a .gltf: its buffer here.
    std::filesystem::create_symlink(levelPath, folder / "beside.bin");
    exportAndWait((folder / "beside.gltf").string());
    EXPECT_NE(window->StatusText().find("the file being read"), std::string::npos) << window->StatusText();
    EXPECT_EQ(std::filesystem::file_size(levelPath), levelSize) << "the level is as it was";
    EXPECT_FALSE(std::filesystem::exists(folder / "beside.gltf"));
}

}  // namespace

namespace {

// In object mode the selection's box follows the pose shown: the figure
// raising its arm to wave lifts the top of its box.
TEST_F(LevelViewTest, ObjectModesSelectionBoxFollowsThePose) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    PressKey(*window, FL_Tab);
    level_view::ObjectModeTool& tool = window->Tool<level_view::ObjectModeTool>();
    ASSERT_TRUE(tool.Objects().Choose(world::ObjectSummary::Kind::Moveable, sample_level::kFigure));
    tool.Playback().Choose(sample_level::kFigureWave);
    tool.Animation().Refresh();
    Fl::focus(&window->View());
    PressKey(*window, FL_Home);
    Fl::flush();
    const auto selectedTop = [&] {
        std::vector<level_view::OutlineGroup> groups;
        tool.AddOverlay(groups);
        float top = 1e9f;
        for (const level_view::OutlineGroup& group : groups)
            for (const level_view::LineSegment& line : group.lines) top = std::min({top, line.from.y, line.to.y});
        return top;
    };
    // Somewhere on the figure, in the middle of the picture.
    const level_view::LevelGlView& view = window->View();
    bool picked = false;
    for (int y = view.h() / 4; y < view.h() * 3 / 4 && !picked; y += 8)
        for (int x = view.w() / 3; x < view.w() * 2 / 3 && !picked; x += 8) {
            tool.Click(x, y);
            picked = selectedTop() < 1e9f;
        }
    ASSERT_TRUE(picked) << "the figure is in the middle of the picture";
    const float atRest = selectedTop();
    for (int step = 0; step < 15; ++step) PressKey(*window, FL_Right);
    EXPECT_LT(selectedTop(), atRest - 50) << "the raised arm's box is higher (toward -y)";
    PressKey(*window, FL_Home);
    EXPECT_FLOAT_EQ(selectedTop(), atRest);
}

// In object mode a moveable's animations are chosen, played, stepped and
// scrubbed in the bar under the view; nothing is drawn while paused.
TEST_F(LevelViewTest, AMoveablesAnimationsPlayStepAndScrubInTheBar) {
    OpenThroughMenu(test_levels::Write("sample.tr4", BuildSampleLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    PressKey(*window, FL_Tab);
    ASSERT_TRUE(window->Tool<level_view::ObjectModeTool>().Objects().Choose(world::ObjectSummary::Kind::Moveable,
                                                                            sample_level::kFigure));
    ASSERT_TRUE(window->Tool<level_view::ObjectModeTool>().Animation().visible()) << "the figure has animations";
    level_view::AnimationPlayback& playback = window->Tool<level_view::ObjectModeTool>().Playback();
    ASSERT_EQ(playback.ClipCount(), static_cast<std::size_t>(sample_level::kFigureAnimations));
    EXPECT_LE(window->View().y() + window->View().h(), window->Tool<level_view::ObjectModeTool>().Animation().y())
        << "the bar lies under the view";

    playback.Choose(sample_level::kFigureWave);
    window->Tool<level_view::ObjectModeTool>().Animation().Refresh();
    Fl::focus(&window->View());
    PressKey(*window, FL_End);
    EXPECT_FLOAT_EQ(playback.Tick(), static_cast<float>(playback.LastTick()));
    Fl::flush();
    const std::vector<std::uint32_t> last = window->View().FramePixels();
    PressKey(*window, FL_Home);
    EXPECT_FLOAT_EQ(playback.Tick(), 0.0f);
    PressKey(*window, FL_Right);
    PressKey(*window, FL_Right);
    EXPECT_FLOAT_EQ(playback.Tick(), 2.0f);
    Fl::flush();
    EXPECT_NE(window->View().FramePixels(), last) << "another tick, another pose";
    for (int step = 2; step < 15; ++step) PressKey(*window, FL_Right);
    EXPECT_FLOAT_EQ(playback.Tick(), 15.0f);

    PressKey(*window, ' ');
    EXPECT_TRUE(playback.Playing());
    window->PlayOn(0.1);
    EXPECT_NEAR(playback.Tick(), 18.0f, 0.01f);
    PressKey(*window, ' ');
    EXPECT_FALSE(playback.Playing());
    window->PlayOn(1.0);
    EXPECT_NEAR(playback.Tick(), 18.0f, 0.01f) << "paused: nothing moves";

    // A click on the bar's "Follow next" leaves the keys to the view: Space
    // plays, the box stays as clicked.
    level_view::AnimationBar& bar = window->Tool<level_view::ObjectModeTool>().Animation();
    Fl_Widget* follow = nullptr;
    for (int c = 0; c < bar.children(); ++c)
        if (bar.child(c)->label() != nullptr && std::string(bar.child(c)->label()) == "Follow next")
            follow = bar.child(c);
    ASSERT_NE(follow, nullptr);
    for (const int event : {FL_PUSH, FL_RELEASE}) {
        Fl::e_x = follow->x() + 4;
        Fl::e_y = follow->y() + follow->h() / 2;
        Fl::e_x_root = window->x() + Fl::e_x;
        Fl::e_y_root = window->y() + Fl::e_y;
        Fl::e_state = event == FL_PUSH ? FL_BUTTON1 : 0;
        Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
        Fl::e_clicks = 0;
        Fl::handle(event, window);
    }
    ASSERT_TRUE(playback.FollowNext());
    PressKey(*window, ' ');
    EXPECT_TRUE(playback.Playing()) << "Space is the view's after a click on the bar";
    EXPECT_TRUE(playback.FollowNext());
    PressKey(*window, ' ');
    EXPECT_FALSE(playback.Playing());
    playback.SetFollowNext(false);

    // The bar's buttons do what their keys do.
    const auto press = [&](const std::string& tooltip) {
        for (int c = 0; c < bar.children(); ++c)
            if (bar.child(c)->tooltip() != nullptr && bar.child(c)->tooltip() == tooltip) {
                bar.child(c)->do_callback();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(press("First tick (Home)"));
    EXPECT_FLOAT_EQ(playback.Tick(), 0.0f);
    ASSERT_TRUE(press("One tick forward (Right)"));
    ASSERT_TRUE(press("One tick forward (Right)"));
    ASSERT_TRUE(press("One tick back (Left)"));
    EXPECT_FLOAT_EQ(playback.Tick(), 1.0f);
    ASSERT_TRUE(press("Last tick (End)"));
    EXPECT_FLOAT_EQ(playback.Tick(), static_cast<float>(playback.LastTick()));
    ASSERT_TRUE(press("Play or pause (Space)"));
    EXPECT_TRUE(playback.Playing());
    ASSERT_TRUE(press("Play or pause (Space)"));
    EXPECT_FALSE(playback.Playing());

    // Held on the last tick, playing asks for no frame: the picture is the
    // same. Without Loop, playing stops there.
    PressKey(*window, FL_End);
    PressKey(*window, ' ');
    ASSERT_TRUE(playback.Playing());
    Fl::flush();
    window->PlayOn(0.01);
    EXPECT_FLOAT_EQ(playback.Tick(), static_cast<float>(playback.LastTick()));
    EXPECT_EQ(window->View().damage(), 0) << "the same picture is not drawn again";
    playback.SetLoop(false);
    window->PlayOn(1.0);
    EXPECT_FALSE(playback.Playing()) << "no loop: stopped at the last tick";
    EXPECT_FLOAT_EQ(playback.Tick(), static_cast<float>(playback.LastTick()));
    PressKey(*window, ' ');
    EXPECT_TRUE(playback.Playing());
    EXPECT_FLOAT_EQ(playback.Tick(), 0.0f) << "played again from the start";
    PressKey(*window, ' ');
    playback.SetLoop(true);

    // Back in the level, its items play their first animation on request,
    // and stand at rest again when it is turned off.
    PressKey(*window, FL_Tab);
    Fl::flush();
    const std::vector<std::uint32_t> still = window->View().FramePixels();
    PressKey(*window, '7');
    EXPECT_TRUE(window->Tool<level_view::ItemAnimationTool>().Animated());
    window->PlayOn(0.4);
    Fl::flush();
    PressKey(*window, '7');
    EXPECT_FALSE(window->Tool<level_view::ItemAnimationTool>().Animated());
    Fl::flush();
    EXPECT_EQ(window->View().FramePixels(), still) << "off: the resting pose as before";
}

// Key 7 sets the animated textures going with the items, a member of their
// group a sixth of a second; off, they stand as stored.
TEST_F(LevelViewTest, Key7CyclesAnimatedTexturesAndOffStandsThemStill) {
    level_writer::Level level = view_test::PagedLevel();
    level.rooms = {level_writer::MakeRoom(view_test::BoxRoom(view_test::BoxRoomPlan{}))};
    // Every surface of the box changes at each step.
    level.animatedTextures = level_writer::AnimatedTextures(
        {{view_test::kRed, view_test::kGreen, view_test::kSplit, view_test::kYellow, view_test::kBlue}});
    OpenThroughMenu(test_levels::Write("animated.tr4", level));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    const std::vector<std::uint32_t> still = window->View().FramePixels();
    ASSERT_GT(CountNotBackground(still), 0);

    PressKey(*window, '7');
    window->PlayOn(0.2);
    Fl::flush();
    const std::vector<std::uint32_t> stepped = window->View().FramePixels();
    EXPECT_NE(stepped, still) << "a step on: every surface another colour";
    window->PlayOn(4.0 / 6.0);
    Fl::flush();
    EXPECT_EQ(window->View().FramePixels(), still) << "five steps: the group round once";

    window->PlayOn(0.2);
    PressKey(*window, '7');
    Fl::flush();
    EXPECT_EQ(window->View().FramePixels(), still) << "off: as stored";
}

}  // namespace

namespace {

// What --pick answers for one pixel of the window's picture, from the
// built program; the camera given as --eye and --target.
JsonValue PickOfProgram(const std::string& level, const world::Vec3& eye, const world::Vec3& target, int width,
                        int height, int x, int y) {
    const auto point = [](const world::Vec3& p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + "," +
               std::to_string(static_cast<int>(p.z));
    };
    ScratchDir scratch;
    const ProgramResult result = RunProgram(TR4SCOPE_PROGRAM,
                                            {"--pick", level, "--at", std::to_string(x) + "," + std::to_string(y),
                                             "--size", std::to_string(width) + "x" + std::to_string(height), "--eye",
                                             point(eye), "--target", point(target), "--fov", "60"},
                                            scratch.Dir());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return ParseJson(result.out);
}

// The window's hit as --pick names it: an item by its index in the level's
// items, a static mesh by its place in its room's list.
void ExpectSameAnswer(const world::World& world, const std::optional<world::RayHit>& hit, const JsonValue& answer) {
    if (!hit) {
        EXPECT_EQ(answer["kind"].text, "none");
        return;
    }
    const char* kinds[] = {"room", "static", "item"};
    EXPECT_EQ(answer["kind"].text, kinds[static_cast<int>(hit->kind)]);
    const std::uint32_t index = hit->kind == world::HitKind::Item     ? world.items.at(hit->index).item
                                : hit->kind == world::HitKind::Static ? world.statics.at(hit->index).indexInRoom
                                                                      : hit->index;
    EXPECT_EQ(answer["index"].number, index);
    EXPECT_EQ(answer["room"].number, hit->room);
    if (hit->kind == world::HitKind::Item) {
        EXPECT_EQ(answer["part"].number, hit->part);
    }
    const float at[3] = {hit->point.x, hit->point.y, hit->point.z};
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(answer["point"].items.at(axis).number, at[axis], 0.01);
}

// A click asks what --pick asks: over the same camera and picture size the
// window's pick and the program's give the same answer, a clear texel of
// the sample's grille seen through by both. The window's pick goes by what
// it shows: a kind switched off is passed by, and an item animated is met
// where it is posed.
TEST_F(LevelViewTest, TheWindowsPickIsPicksAndFollowsWhatIsShown) {
    const std::string path = test_levels::Write("sample.tr4", BuildSampleLevel());
    OpenThroughMenu(path);
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    level_view::LevelGlView& view = window->View();
    const world::World& world = view.ShownWorld();
    // The starting camera, at whole units that the command line can name.
    const auto whole = [](const world::Vec3& p) {
        return world::Vec3{std::round(p.x), std::round(p.y), std::round(p.z)};
    };
    const world::Vec3 eye = whole(world_render::Eye(view.Camera())), target = whole(view.Camera().focus);
    view.SetCamera(*world_render::CameraLookingAt(eye, target, base::DegreesToRadians(60.0f)));
    const int width = view.w(), height = view.h();

    // Pixels over the picture, and one where the pages make a difference:
    // the grille's clear texels, through which both see what lies behind.
    const world_render::PreparedLevel prepared = world_render::PrepareLevel(currentLevel);
    const world::RayTargets targets = world_render::PickTargets(
        world, world_render::PlanWorld(world, ProblemList::Discarded()), world_render::ViewState{});
    std::vector<std::pair<int, int>> pixels;
    std::optional<std::pair<int, int>> seenThrough;
    for (int y = 8; y < height; y += 16) {
        for (int x = 8; x < width; x += 16) {
            if (x % 128 == 8 && y % 128 == 8) pixels.emplace_back(x, y);
            const auto clearBlind =
                world_render::PickPixel(world, nullptr, targets, view.Camera(), width, height, x, y);
            const auto seeing =
                world_render::PickPixel(world, &prepared.pages, targets, view.Camera(), width, height, x, y);
            if (!seenThrough && seeing && clearBlind && seeing->distance > clearBlind->distance + 1)
                seenThrough = {x, y};
        }
    }
    ASSERT_TRUE(seenThrough.has_value()) << "the sample's grille shows from the starting camera";
    pixels.push_back(*seenThrough);
    for (const auto& [x, y] : pixels) {
        SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
        ExpectSameAnswer(world, view.PickAt(x, y), PickOfProgram(path, eye, target, width, height, x, y));
    }

    // Items switched off (3): a pixel that showed an item shows what is behind it.
    std::optional<std::pair<int, int>> onItem;
    for (int y = 4; y < height && !onItem; y += 4)
        for (int x = 4; x < width && !onItem; x += 4)
            if (const auto hit = view.PickAt(x, y); hit && hit->kind == world::HitKind::Item) onItem = {x, y};
    ASSERT_TRUE(onItem.has_value());
    PressKey(*window, '3');
    const auto behind = view.PickAt(onItem->first, onItem->second);
    EXPECT_TRUE(!behind || behind->kind != world::HitKind::Item);
    PressKey(*window, '3');

    // Animated (7): every item met is met on its part where the part is
    // posed, and some pixel shows a posed item otherwise than at rest.
    PressKey(*window, '7');
    window->PlayOn(0.7);
    const world::RayTargets atRest = world_render::PickTargets(
        world, world_render::PlanWorld(world, ProblemList::Discarded()), world_render::ViewState{});
    int itemsMet = 0, moved = 0;
    for (int y = 4; y < height; y += 8) {
        for (int x = 4; x < width; x += 8) {
            const auto hit = view.PickAt(x, y);
            const auto still =
                world_render::PickPixel(world, &prepared.pages, atRest, view.Camera(), width, height, x, y);
            moved += (hit.has_value() != still.has_value() || (hit && hit->point.x != still->point.x)) ? 1 : 0;
            if (!hit || hit->kind != world::HitKind::Item) continue;
            ++itemsMet;
            const std::vector<world::Affine>& parts = view.State().itemParts.at(hit->index);
            ASSERT_LT(hit->part, parts.size());
            const world::Vec3 local = world::TransformPoint(world::RigidInverse(parts[hit->part]), hit->point);
            const world::MoveablePose& pose = world.poses.at(static_cast<std::size_t>(world.items[hit->index].pose));
            const auto posed = std::find_if(pose.meshes.begin(), pose.meshes.end(),
                                            [&](const world::PosedMesh& m) { return m.part == hit->part; });
            ASSERT_NE(posed, pose.meshes.end());
            const world::Bounds& box = world.meshes.at(posed->mesh).bounds;
            EXPECT_TRUE(local.x >= box.min.x - 1 && local.x <= box.max.x + 1 && local.y >= box.min.y - 1 &&
                        local.y <= box.max.y + 1 && local.z >= box.min.z - 1 && local.z <= box.max.z + 1)
                << "met on the part as it is posed";
        }
    }
    EXPECT_GT(itemsMet, 0);
    EXPECT_GT(moved, 0) << "the poses move what a click meets";
    PressKey(*window, '7');
}

}  // namespace

namespace {

// The keys a line names: "W / S, A / D" is W, S, A and D; "(held)" and the
// sign's form aside.
std::set<std::string> KeyTokens(const std::string& keys) {
    std::set<std::string> tokens;
    std::string rest = keys;
    const auto cut = [](std::string& text, const std::string& what) {
        for (std::size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
    };
    cut(rest, " (held)");
    for (std::size_t at; (at = rest.find("\u2212")) != std::string::npos;) rest.replace(at, 3, "-");
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.size();
        for (const std::string separator : {", ", " / "})
            if (const std::size_t at = rest.find(separator, start); at != std::string::npos) end = std::min(end, at);
        tokens.insert(rest.substr(start, end - start));
        if (end == rest.size()) break;
        start = end + (rest.compare(end, 2, ", ") == 0 ? 2 : 3);
    }
    return tokens;
}

// The first cells of the README's table of the level view's keys.
std::set<std::string> ReadmeKeys() {
    std::ifstream readme(std::string(TR4_SOURCE_DIR) + "/README.md");
    std::set<std::string> keys;
    std::string line;
    bool inTable = false;
    while (std::getline(readme, line)) {
        if (line == "| Mouse or key | Does |") {
            inTable = true;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        if (line.rfind("| ", 0) != 0) break;
        const std::set<std::string> named = KeyTokens(line.substr(2, line.find(" |", 2) - 2));
        keys.insert(named.begin(), named.end());
    }
    return keys;
}

// The README's table of the level view's keys names the keys and gestures
// that the key help (H) lists, which the tools' table gives: no more, no
// fewer.
TEST_F(LevelViewTest, TheReadmesKeyTableAndTheKeyHelpAgree) {
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    const std::string help = window->KeyHelpText();
    std::set<std::string> helped;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  ", 0) != 0) continue;
        const std::set<std::string> named = KeyTokens(line.substr(2, line.find(": ") - 2));
        helped.insert(named.begin(), named.end());
    }
    const std::set<std::string> readme = ReadmeKeys();
    ASSERT_FALSE(readme.empty()) << "the README's table of keys is found";
    EXPECT_EQ(readme, helped) << help;
    for (const char* key : {"Ctrl+E", "Ctrl+Shift+C", "Esc", "Tab", "Click"}) EXPECT_EQ(helped.count(key), 1u) << key;

    PressKey(*window, 'h');
    ASSERT_TRUE(window->Tool<level_view::KeyHelpTool>().KeysShown());
    EXPECT_EQ(window->Tool<level_view::KeyHelpTool>().Text(), help) << "the panel shows the help";
}

}  // namespace
