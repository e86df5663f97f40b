// Pixels of sprites and animated textures drawn by the level view
// offscreen: a room's sprite faces the viewer from any side, keeps the
// holes of its clear texels and takes its vertex's light; an item of a
// sprite sequence is drawn as its sprite; animated textures move on a
// member of their group a step.
#include <gtest/gtest.h>

#include "hidden_records.h"
#include "view_test_level.h"

namespace view_test {
namespace {

constexpr std::uint16_t kSpriteLight = level_writer::Colour15(16, 31, 8);

// The box room with a point on its floor 512 before the north wall.
constexpr std::int16_t kSpriteX = 1024, kSpriteZ = 1536;

// Sprite texture 0: the grille (left half clear, right half grey); 1: the
// red region. Each a quad 512 wide and 512 high standing on its point.
level_writer::Counted SpriteTextures() {
    return level_writer::SpriteTextures(
        {{0, 0, 64, 0x3F00, 0x3F00, -256, -512, 256, 0}, {0, 0, 0, 0x3F00, 0x3F00, -256, -512, 256, 0}});
}

level_writer::Level RoomWithSprite(bool withSprite) {
    level_writer::Level level = PagedLevel();
    level_writer::RoomGeometry room = BoxRoom(BoxRoomPlan{});
    level_writer::RoomVertex point;
    point.x = kSpriteX;
    point.z = kSpriteZ;
    point.colour = kSpriteLight;
    room.vertices.push_back(point);
    level.rooms = {level_writer::MakeRoom(room)};
    level.spriteTextures = SpriteTextures();
    if (withSprite) {
        level.rooms[0].sprites = level_writer::RoomSprites({{static_cast<std::int16_t>(room.vertices.size() - 1), 0}});
    }
    return level;
}

using SpriteView = ViewPixels;

// From 1024 south of the point at the sprite's mid height: the quad spans
// the columns of -256..256 across and the rows of -256..256 down.
TEST_F(SpriteView, RoomSpriteShowsItsSolidTexelsLitByItsVertexAndWhatIsBehindItsClearOnes) {
    const world::Vec3 eye{kSpriteX, -256, kSpriteZ - 1024}, target{kSpriteX, -256, kSpriteZ};
    const int clearHalf = static_cast<int>(Column(-128, 1024)), solidHalf = static_cast<int>(Column(128, 1024));
    const int middle = static_cast<int>(Row(0, 1024)), outside = static_cast<int>(Column(400, 1024));
    Show(RoomWithSprite(false));
    Draw(eye, target);
    const Colour behindClear = Pixel(clearHalf, middle), behindSolid = Pixel(solidHalf, middle),
                 beside = Pixel(outside, middle);

    Show(RoomWithSprite(true));
    EXPECT_TRUE(loaded->prepared.problems.empty()) << loaded->prepared.problems.Lines().front();
    Draw(eye, target);
    EXPECT_TRUE(Near(Pixel(solidHalf, middle), Lit(kGreyTexel, 16, 31, 8)));
    EXPECT_TRUE(Near(Pixel(clearHalf, middle), behindClear));
    EXPECT_TRUE(Near(Pixel(outside, middle), beside));

    world_render::ViewToggles noSprites;
    noSprites.sprites = false;
    Draw(eye, target, world_render::ViewState{noSprites});
    EXPECT_TRUE(Near(Pixel(solidHalf, middle), behindSolid)) << "sprites switched off";
}

// Seen from the east the quad still faces the viewer: its solid half lies
// right of the picture's middle.
TEST_F(SpriteView, RoomSpriteFacesAViewerFromTheSide) {
    Show(RoomWithSprite(true));
    Draw({kSpriteX + 900, -256, kSpriteZ}, {kSpriteX, -256, kSpriteZ});
    const int middle = static_cast<int>(Row(0, 900));
    EXPECT_TRUE(Near(Pixel(static_cast<int>(Column(128, 900)), middle), Lit(kGreyTexel, 16, 31, 8)));
    EXPECT_FALSE(Near(Pixel(static_cast<int>(Column(-128, 900)), middle), Lit(kGreyTexel, 16, 31, 8)));
}

TEST_F(SpriteView, ItemOfASpriteSequenceIsDrawnAsItsFirstSprite) {
    constexpr std::int16_t kSequenceType = 400;
    level_writer::Level level = PagedLevel();
    level.rooms = {level_writer::MakeRoom(BoxRoom(BoxRoomPlan{}))};
    level.spriteTextures = SpriteTextures();
    level.spriteSequences = level_writer::SpriteSequences({{kSequenceType, 1, 1}});
    level_writer::Item item;
    item.type = kSequenceType;
    item.x = kSpriteX;
    item.z = kSpriteZ;
    level.items = level_writer::Items({item});
    Show(level);
    EXPECT_TRUE(loaded->prepared.problems.empty()) << loaded->prepared.problems.Lines().front();
    Draw({kSpriteX, -256, kSpriteZ - 1024}, {kSpriteX, -256, kSpriteZ});
    EXPECT_TRUE(Near(Pixel(static_cast<int>(Column(0, 1024)), static_cast<int>(Row(-200, 1024))), kRedTexel));
    EXPECT_TRUE(Near(Pixel(static_cast<int>(Column(200, 1024)), static_cast<int>(Row(200, 1024))), kRedTexel));
}

// The north wall red and the floor blue, of the group red, blue, yellow:
// each step moves both one member on, and a level shown anew starts still.
TEST_F(SpriteView, AnimatedTexturesMoveOnAMemberOfTheirGroupEachStep) {
    level_writer::Level level = PagedLevel();
    BoxRoomPlan plan;
    plan.textures[kNorth] = kRed;
    plan.textures[kFloor] = kBlue;
    level.rooms = {level_writer::MakeRoom(BoxRoom(plan))};
    level.animatedTextures = level_writer::AnimatedTextures({{kRed, kBlue, kYellow}});
    Show(level);
    ASSERT_TRUE(view->Renderer().HasAnimatedTextures());
    const int wallRow = 75, floorRow = 145;
    const struct {
        std::uint64_t step;
        Colour wall, floor;
    } steps[] = {
        {0, kRedTexel, kBlueTexel}, {1, kBlueTexel, kYellowTexel}, {2, kYellowTexel, kRedTexel},
        {3, kRedTexel, kBlueTexel}, {7, kBlueTexel, kYellowTexel},
    };
    for (const auto& expected : steps) {
        view->Renderer().SetAnimationStep(expected.step);
        Draw({1024, -512, 1024}, {1024, -512, 2048});
        EXPECT_TRUE(Near(Pixel(100, wallRow), expected.wall)) << "step " << expected.step;
        EXPECT_TRUE(Near(Pixel(100, floorRow), expected.floor)) << "step " << expected.step;
    }
    Show(level);
    Draw({1024, -512, 1024}, {1024, -512, 2048});
    EXPECT_TRUE(Near(Pixel(100, wallRow), kRedTexel));
}

}  // namespace
}  // namespace view_test
