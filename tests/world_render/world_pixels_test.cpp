// Pixels of small written levels drawn by the level view offscreen, where
// the geometry predicts them: texture times light, culling of one-sided
// faces, see-through and additive faces, placed statics, posed items and
// the alternate rooms.
#include <gtest/gtest.h>

#include "view_test_level.h"
#include "world/world_problems.h"

namespace view_test {
namespace {

using level_writer::kDoubleSided;
using level_writer::MeshVertex;

constexpr std::uint16_t kCornerLight = level_writer::Colour15(16, 31, 8);

using BoxRoomView = ViewPixels;

// From the middle of a room 2048 across and 1024 high, looking north at
// the wall 1024 ahead: the wall spans rows Row(-512) to Row(512) (10 to
// 140), the ceiling above, the floor below; the wall's left half is the
// cyan half of its texture and the right half the magenta one, each times
// the corners' light.
TEST_F(BoxRoomView, WallShowsItsTextureTimesItsLightWherePredicted) {
    BoxRoomPlan plan;
    plan.colour = kCornerLight;
    level_writer::Level level = PagedLevel();
    level.rooms = {level_writer::MakeRoom(BoxRoom(plan))};
    Show(level);
    EXPECT_TRUE(loaded->prepared.problems.empty()) << loaded->prepared.problems.Lines().front();
    Draw({1024, -512, 1024}, {1024, -512, 2048});

    const int top = static_cast<int>(Row(-512, 1024)), bottom = static_cast<int>(Row(512, 1024));
    ASSERT_EQ(top, 10);
    ASSERT_EQ(bottom, 139);
    const Colour cyan = Lit(kCyanTexel, 16, 31, 8), magenta = Lit(kMagentaTexel, 16, 31, 8);
    const struct {
        int x, y;
        Colour expected;
    } probes[] = {
        {static_cast<int>(Column(-300, 1024)), 75, cyan},
        {98, top + 2, cyan},
        {98, bottom - 2, cyan},
        {102, 75, magenta},
        {static_cast<int>(Column(300, 1024)), bottom - 2, magenta},
        {50, top - 3, Lit(kGreenTexel, 16, 31, 8)},    // the ceiling
        {150, bottom + 3, Lit(kRedTexel, 16, 31, 8)},  // the floor
    };
    for (const auto& probe : probes) {
        EXPECT_TRUE(Near(Pixel(probe.x, probe.y), probe.expected)) << "at " << probe.x << ", " << probe.y;
    }
}

TEST_F(BoxRoomView, TexturesOffLeavesTheLightAlone) {
    BoxRoomPlan plan;
    plan.colour = kCornerLight;
    level_writer::Level level = PagedLevel();
    level.rooms = {level_writer::MakeRoom(BoxRoom(plan))};
    Show(level);
    world_render::ViewToggles toggles;
    toggles.textures = false;
    Draw({1024, -512, 1024}, {1024, -512, 2048}, world_render::ViewState{toggles});
    EXPECT_TRUE(Near(Pixel(60, 75), Lit({255, 255, 255}, 16, 31, 8)));
}

// A hand's breadth from the north wall, where its split texture turns
// from cyan to magenta in the picture's middle: each texel a sharp
// square by default, blended between texels with smooth magnification.
TEST_F(BoxRoomView, SmoothMagnificationBlendsTexelsSeenCloseUp) {
    level_writer::Level level = PagedLevel();
    level.rooms = {level_writer::MakeRoom(BoxRoom(BoxRoomPlan{}))};
    Show(level);
    const world::Vec3 eye{1024, -512, 1984}, target{1024, -512, 2048};
    const auto sharp = [](const Colour& c) { return Close(c, kCyanTexel) || Close(c, kMagentaTexel); };
    Draw(eye, target);
    for (const int x : {96, 100, 104}) EXPECT_TRUE(sharp(Pixel(x, 75))) << "nearest, at " << x;
    world_render::ViewToggles smooth;
    smooth.smoothMagnification = true;
    Draw(eye, target, world_render::ViewState{smooth});
    for (const int x : {96, 100, 104}) EXPECT_FALSE(sharp(Pixel(x, 75))) << "smooth, at " << x;
    EXPECT_TRUE(Near(Pixel(20, 75), kCyanTexel)) << "a texel's middle keeps its colour";
}

// A face naming a page the level lacks is drawn without texture (white
// times its light); the problem is listed once and the rest draws.
TEST_F(BoxRoomView, FaceOnAMissingPageDrawsWhiteAndTheRestDraws) {
    level_writer::Level level = PagedLevel();
    level_writer::ObjectTexture offPage = RegionTexture(kRed);
    offPage.tile = 7;
    level.objectTextures.push_back(offPage);
    BoxRoomPlan plan;
    plan.textures[kNorth] = static_cast<int>(level.objectTextures.size() - 1);
    level.rooms = {level_writer::MakeRoom(BoxRoom(plan))};
    Show(level);
    ASSERT_EQ(loaded->prepared.problems.Lines().size(), 1u);
    EXPECT_NE(loaded->prepared.problems.Lines()[0].find(world::problem::kRoomFacePageMissing), std::string::npos);
    Draw({1024, -512, 1024}, {1024, -512, 2048});
    EXPECT_TRUE(Near(Pixel(100, 75), {255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(150, 145), kRedTexel));  // the floor
}

using SidedFaceView = ViewPixels;

// Two panels 700 wide whose fronts face north, in a room whose north wall
// is cyan on its west half: the one-sided panel (yellow) is seen from the
// north only, the double-sided one (blue) from both sides.
TEST_F(SidedFaceView, DoubleSidedShowsFromBehindOneSidedDoesNot) {
    level_writer::Level level = PagedLevel();
    BoxRoomPlan plan;
    plan.textures = {kRed, kGreen, kSplit, kSplit, kWhite, kWhite};
    level_writer::RoomGeometry room = BoxRoom(plan);
    // Clockwise seen from the north, looking south (+x to the left).
    AddRectangle(room, {{{900, -800, 1200}, {200, -800, 1200}, {200, -200, 1200}, {900, -200, 1200}}}, kYellow);
    AddRectangle(room, {{{1848, -800, 1200}, {1148, -800, 1200}, {1148, -200, 1200}, {1848, -200, 1200}}},
                 kBlue | kDoubleSided);
    level.rooms = {level_writer::MakeRoom(room)};
    Show(level);

    // From the south, 900 before the panels: their backs.
    Draw({1024, -500, 300}, {1024, -500, 2048});
    const int westPanel = static_cast<int>(Column(-474, 900)), eastPanel = static_cast<int>(Column(474, 900));
    EXPECT_TRUE(Near(Pixel(westPanel, 75), kCyanTexel)) << "the one-sided panel hides the wall from behind";
    EXPECT_TRUE(Near(Pixel(eastPanel, 75), kBlueTexel)) << "the double-sided panel is missing from behind";

    // From the north, 700 before them: their fronts (+x now to the left).
    Draw({1024, -500, 1900}, {1024, -500, 0});
    EXPECT_TRUE(Near(Pixel(static_cast<int>(Column(300, 700)), 75), kYellowTexel));
    EXPECT_TRUE(Near(Pixel(static_cast<int>(Column(-300, 700)), 75), kBlueTexel));
}

using BlendedFaceView = ViewPixels;

// A grille (alpha-tested; its left half has alpha 0) and an additive red
// panel, both facing the camera: through the grille's clear half and under
// the additive panel is what the room shows without them.
TEST_F(BlendedFaceView, AlphaTestedTexelsShowWhatIsBehindAdditiveOnesAddToIt) {
    level_writer::Level level = PagedLevel();
    const auto grille = static_cast<std::uint16_t>(level.objectTextures.size());
    level.objectTextures.push_back(RegionTexture(kGrille, 1));
    level.objectTextures.push_back(RegionTexture(kRed, 2));
    BoxRoomPlan plan;
    plan.textures = {kGreen, kGreen, kSplit, kYellow, kWhite, kWhite};
    level_writer::Level bare = level;
    bare.rooms = {level_writer::MakeRoom(BoxRoom(plan))};

    level_writer::RoomGeometry room = BoxRoom(plan);
    // Clockwise seen from the south (+x to the right).
    AddRectangle(room, {{{200, -800, 1200}, {900, -800, 1200}, {900, -200, 1200}, {200, -200, 1200}}}, grille);
    AddRectangle(room, {{{1148, -800, 1200}, {1848, -800, 1200}, {1848, -200, 1200}, {1148, -200, 1200}}},
                 static_cast<std::uint16_t>(grille + 1));
    level.rooms = {level_writer::MakeRoom(room)};

    const world::Vec3 eye{1024, -500, 300}, target{1024, -500, 2048};
    const int clearHalf = static_cast<int>(Column(-650, 900)), solidHalf = static_cast<int>(Column(-300, 900));
    const int additive = static_cast<int>(Column(474, 900));
    Show(bare);
    Draw(eye, target);
    const Colour behindClear = Pixel(clearHalf, 75), behindAdditive = Pixel(additive, 75);
    Show(level);
    Draw(eye, target);
    EXPECT_TRUE(Near(Pixel(clearHalf, 75), behindClear));
    EXPECT_TRUE(Near(Pixel(solidHalf, 75), kGreyTexel));
    const Colour added{std::min(255, behindAdditive.r + kRedTexel.r), std::min(255, behindAdditive.g + kRedTexel.g),
                       std::min(255, behindAdditive.b + kRedTexel.b)};
    EXPECT_TRUE(Near(Pixel(additive, 75), added));
}

// Looking straight down from 3000 above the floor of a tall room: +x to
// the right of the picture, +z up it.
class FromAboveView : public ViewPixels {
protected:
    static constexpr float kEyeHeight = 3000;

    level_writer::Level TallRoom() {
        level_writer::Level level = PagedLevel();
        BoxRoomPlan plan;
        plan.height = 4096;
        plan.textures = {kRed, -1, kWhite, kWhite, kWhite, kWhite};
        room = BoxRoom(plan);
        return level;
    }
    void LookDown() { Draw({1024, -kEyeHeight, 1024}, {1024, 0, 1024}); }
    static bool Blue(const Colour& c) { return c.b > 2 * c.r && c.b > 2 * c.g; }
    static bool Red(const Colour& c) { return c.r > 2 * c.b && c.r > 2 * c.g; }

    level_writer::RoomGeometry room;
};

// A plate 400 across whose centre lies 600 along its mesh's +z, placed at
// the middle of the floor turned by 16384 (a quarter turn, +z to +x): it
// shows 600 east of the middle, not 600 north.
TEST_F(FromAboveView, StaticMeshTurnedAQuarterLandsWherePredicted) {
    level_writer::Level level = TallRoom();
    level_writer::Mesh plate;
    // Clockwise seen from above (+z up the picture, +x to the right).
    plate.vertices = {{-200, -50, 800}, {200, -50, 800}, {200, -50, 400}, {-200, -50, 400}};
    plate.normals.assign(4, MeshVertex{0, -16384, 0});
    plate.rectangles = {{{0, 1, 2, 3}, kBlue, 0}};
    level.meshes = {plate};
    level.staticMeshes = {level_writer::StaticMeshRecord(5, 0, {}, {})};
    room.statics = {{1024, 0, 1024, 16384, level_writer::kWhite15, 0, 5}};
    level.rooms = {level_writer::MakeRoom(room)};
    Show(level);
    EXPECT_TRUE(loaded->prepared.problems.empty()) << loaded->prepared.problems.Lines().front();
    LookDown();

    const float depth = kEyeHeight - 50;
    const Colour east = Pixel(static_cast<int>(Column(600, depth)), 75);
    EXPECT_TRUE(Blue(east)) << east.r << ", " << east.g << ", " << east.b;
    EXPECT_TRUE(Red(Pixel(100, static_cast<int>(Row(-600, depth))))) << "the plate shows unturned";
}

// A floor 2048 across, its white region made a one-texel checker of red
// and blue, seen from so far above that it covers a few pixels: each pixel
// shows the checker's mean, not whichever texel its centre falls on.
TEST_F(FromAboveView, AFinePatternSeenFromAfarShowsItsMean) {
    level_writer::Level level = PagedLevel();
    for (int y = 64; y < 128; ++y) {
        for (int x = 128; x < 192; ++x) {
            const bool red = (x + y) % 2 == 0;
            const std::size_t at = (static_cast<std::size_t>(y) * 256 + x) * 4;
            level.tex32[at] = red ? 0 : 255;      // B
            level.tex32[at + 1] = 0;              // G
            level.tex32[at + 2] = red ? 255 : 0;  // R
            level.tex32[at + 3] = 255;
        }
    }
    BoxRoomPlan plan;
    plan.textures = {kWhite, -1, -1, -1, -1, -1};
    level.rooms = {level_writer::MakeRoom(BoxRoom(plan))};
    Show(level);
    Draw({1024, -30000, 1024}, {1024, 0, 1024});
    for (const auto& [x, y] : {std::pair{99, 74}, {100, 75}, {101, 76}}) {
        const Colour seen = Pixel(x, y);
        EXPECT_TRUE(Near(seen, Colour{128, 0, 128}, 8)) << x << ", " << y;
    }
}

// Moveable of two meshes: the second, a plate 400 long hanging down from a
// joint 1000 above the first, is turned 90 degrees about X by the resting
// keyframe, so that it lies flat at the joint's height, reaching 400 north.
TEST_F(FromAboveView, ItemWhoseKeyframeTurnsItsSecondMeshShowsItTurned) {
    level_writer::Level level = TallRoom();
    level_writer::Mesh base;
    base.vertices = {{-50, -10, 50}, {50, -10, 50}, {50, -10, -50}, {-50, -10, -50}};
    base.normals.assign(4, MeshVertex{0, -16384, 0});
    base.rectangles = {{{0, 1, 2, 3}, kGreen, 0}};
    level_writer::Mesh arm;
    // Front facing +z: clockwise seen from the north (+x to the left).
    arm.vertices = {{100, 0, 0}, {-100, 0, 0}, {-100, 400, 0}, {100, 400, 0}};
    arm.normals.assign(4, MeshVertex{0, 0, 16384});
    arm.rectangles = {{{0, 1, 2, 3}, kBlue, 0}};
    level.meshes = {base, arm};

    level_writer::Moveable figure;
    figure.objectId = 3;
    figure.numMeshes = 2;
    figure.meshTree = level_writer::AppendMeshTree(level.meshTrees, {{0, 0, -1000, 0}});
    level_writer::Keyframe rest;
    using Rotation = level_writer::KeyframeRotation;
    rest.rotations = {Rotation::Angles(0, 0, 0), Rotation::About(Rotation::Axis::X, 1024)};
    level_writer::AddRestingKeyframe(level, figure, rest);
    level.moveables = {figure};
    level_writer::Item item;
    item.type = 3;
    item.x = 1024;
    item.z = 1024;
    level.items = level_writer::Items({item});
    level.rooms = {level_writer::MakeRoom(room)};
    Show(level);
    EXPECT_TRUE(loaded->prepared.problems.empty()) << loaded->prepared.problems.Lines().front();
    LookDown();

    const float depth = kEyeHeight - 1000;
    const Colour arm200North = Pixel(100, static_cast<int>(Row(-200, depth)));
    EXPECT_TRUE(Blue(arm200North)) << arm200North.r << ", " << arm200North.g << ", " << arm200North.b;
    EXPECT_TRUE(Red(Pixel(100, static_cast<int>(Row(-500, depth))))) << "past the arm's end";
    EXPECT_TRUE(Red(Pixel(static_cast<int>(Column(200, depth)), static_cast<int>(Row(-200, depth)))));
}

using AlternateRoomView = ViewPixels;

// Room 0 (all red, no ceiling) names room 1 (all blue, in the same place)
// as its alternate: looking down into them, every pixel is red in the
// normal state and blue in the alternate state, never both. The view
// state chooses the same way: a pair switched (its alternate group on)
// shows as in the alternate state, and a room out of focus is not drawn.
TEST_F(AlternateRoomView, ARoomAndItsAlternateNeverDrawTogether) {
    level_writer::Level level = PagedLevel();
    BoxRoomPlan redRoom, blueRoom;
    redRoom.textures = {kRed, -1, kRed, kRed, kRed, kRed};
    blueRoom.textures = {kBlue, -1, kBlue, kBlue, kBlue, kBlue};
    level_writer::RoomGeometry normal = BoxRoom(redRoom);
    normal.alternateRoom = 1;
    level.rooms = {level_writer::MakeRoom(normal), level_writer::MakeRoom(BoxRoom(blueRoom))};
    Show(level);
    EXPECT_TRUE(loaded->prepared.problems.empty()) << loaded->prepared.problems.Lines().front();

    enum class Shows { Red, Blue, Nothing };
    struct Case {
        const char* what;
        bool alternate;
        std::vector<bool> switched, focus;
        Shows shows;
    };
    const Case cases[] = {
        {"normal state", false, {}, {}, Shows::Red},
        {"alternate state", true, {}, {}, Shows::Blue},
        {"the pair switched", false, {true, true}, {}, Shows::Blue},
        {"the pair switched, alternate state", true, {true, true}, {}, Shows::Blue},
        {"focus on the room shown", false, {}, {true, false}, Shows::Red},
        {"focus on the room not shown", false, {}, {false, true}, Shows::Nothing},
        {"focus on the alternate, alternate state", true, {}, {false, true}, Shows::Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world_render::ViewState state;
        state.toggles.alternateRooms = c.alternate;
        state.switched = c.switched;
        state.focus = c.focus;
        Draw({1024, -900, 1024}, {1024, 0, 1024}, state);
        int red = 0, blue = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Colour pixel = Pixel(x, y);
                red += Close(pixel, kRedTexel) ? 1 : 0;
                blue += Close(pixel, kBlueTexel) ? 1 : 0;
            }
        }
        EXPECT_EQ(red, c.shows == Shows::Red ? kWidth * kHeight : 0);
        EXPECT_EQ(blue, c.shows == Shows::Blue ? kWidth * kHeight : 0);
    }
}

}  // namespace
}  // namespace view_test
