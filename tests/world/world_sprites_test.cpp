// The world's sprites and animated texture groups: what the level view
// draws of the rooms' sprites, the items of sprite sequences and the
// groups, and what it leaves out with a problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hidden_records.h"
#include "world/world_problems.h"
#include "world_level.h"

namespace {

using namespace level_writer;

bool Listed(const std::vector<std::string>& problems, std::string_view kind) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& line) { return line.find(kind) != std::string::npos; });
}

constexpr std::int16_t kSpriteType = 300;

// Room 1 (a floor at origin (3072, 1024)) holds sprites at its vertices 2
// (texture 0), 3 (texture 1, on a page the level lacks) and 9 (none such);
// an item of a sprite sequence's type stands in room 0.
Level SpriteLevel() {
    Level level = world_level::Description();
    // Texture 0 starts 200 texels in, 100 wide: kept to the 56 the page has.
    level.spriteTextures =
        SpriteTextures({{0, 200, 10, 0x63FF, 0x0F00, -64, -128, 64, 0}, {7, 0, 0, 0x0F00, 0x0F00, -8, -8, 8, 8}});
    level.spriteSequences = SpriteSequences({{kSpriteType, 1, 0}});
    level.rooms[1].sprites = RoomSprites({{2, 0}, {3, 1}, {9, 0}});
    Item sprite;
    sprite.type = kSpriteType;
    sprite.x = 2304;
    sprite.y = -100;
    sprite.z = 1200;
    level.items = Items({sprite});
    return level;
}

TEST(WorldSpritesTest, RoomSpritesAndSpriteItemsKeepWhatTheyDrawWithAndLeaveOutWhatCannotBeDrawn) {
    const auto decoded = world_level::Decode(SpriteLevel());
    const world::World& world = decoded->world;
    ASSERT_EQ(world.sprites.size(), 2u);

    const world::WorldSprite& roomSprite = world.sprites[0];
    EXPECT_EQ(roomSprite.room, 1u);
    EXPECT_EQ(roomSprite.item, -1);
    EXPECT_EQ(roomSprite.position.x, 3072 + 1024);
    EXPECT_EQ(roomSprite.position.z, 1024 + 1024);
    EXPECT_EQ(roomSprite.colour, world.rooms[1].vertices[2].colour);
    EXPECT_EQ(roomSprite.page, 0);
    EXPECT_EQ(roomSprite.corner.x, 200);
    EXPECT_EQ(roomSprite.corner.y, 10);
    EXPECT_EQ(roomSprite.width, 56);
    EXPECT_EQ(roomSprite.height, 16);
    EXPECT_EQ(roomSprite.left, -64);
    EXPECT_EQ(roomSprite.top, -128);
    EXPECT_EQ(roomSprite.right, 64);
    EXPECT_EQ(roomSprite.bottom, 0);

    const world::WorldSprite& itemSprite = world.sprites[1];
    ASSERT_EQ(world.items.size(), 1u);
    EXPECT_EQ(itemSprite.item, 0);
    EXPECT_EQ(itemSprite.room, 0u);
    EXPECT_EQ(itemSprite.position.x, 2304);
    EXPECT_EQ(itemSprite.position.y, -100);
    EXPECT_EQ(itemSprite.position.z, 1200);

    EXPECT_TRUE(Listed(decoded->problems, world::problem::kSpritePageMissing));
    EXPECT_TRUE(Listed(decoded->problems, world::problem::kRoomSpriteVertexMissing));
    // An item of a sprite sequence needs no moveable.
    EXPECT_FALSE(Listed(decoded->problems, world::problem::kItemMoveableMissing));
}

TEST(WorldSpritesTest, AnimatedGroupsKeepTheirTexturesThatExistAndDropThoseLeftAlone) {
    Level level = world_level::Description();
    // Textures 0 to 3 exist; 40 and 41 do not.
    level.animatedTextures = AnimatedTextures({{0, 40, 3}, {2, 41}, {1, 2, 0}});
    const auto decoded = world_level::Decode(level);
    const std::vector<std::vector<std::uint32_t>> expected{{0, 3}, {1, 2, 0}};
    EXPECT_EQ(decoded->world.animatedTextures, expected);
    EXPECT_TRUE(Listed(decoded->problems, world::problem::kAnimatedTextureMissing));
}

}  // namespace
