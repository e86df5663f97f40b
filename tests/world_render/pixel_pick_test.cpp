// What a pixel of the level view's picture shows: items, static meshes and
// rooms of a level of known placements met at the pixels where they are
// predicted to land; a clear texel seen through and a face seen from its
// back passed by, as the picture draws them; what the view state hides
// passed by, and an item met where the view state poses it.
#include <gtest/gtest.h>

#include <optional>

#include "hidden_records.h"
#include "placed_level.h"
#include "view_test_level.h"
#include "world/animation_decoder.h"
#include "world/item_animation.h"
#include "world_render/pixel_pick.h"

namespace {

using namespace placed_level;

constexpr int kWidth = 800, kHeight = 600;

world_render::ViewCamera Looking(const world::Vec3& eye, const world::Vec3& target) {
    const std::optional<world_render::ViewCamera> camera =
        world_render::CameraLookingAt(eye, target, base::DegreesToRadians(60.0f));
    if (!camera) throw std::logic_error("the test's camera looks nowhere");
    return *camera;
}

// The pick of the whole world as --view draws it.
std::optional<world::RayHit> PickWhole(const world::World& world, const world::PageSet* pages,
                                       const world_render::ViewCamera& camera, int x, int y,
                                       const world_render::ViewState& state = {}) {
    const world_render::WorldLayout layout = world_render::PlanWorld(world, ProblemList::Discarded());
    return world_render::PickPixel(world, pages, world_render::PickTargets(world, layout, state), camera, kWidth,
                                   kHeight, x, y);
}

TEST(PixelPick, ItemsStaticsAndRoomsAreMetWhereTheyLand) {
    const auto loaded = view_test::Load(Description());
    const world::World& world = loaded->prepared.world;
    // From high above the south side, looking down across the room: its top
    // rows look past the room's far side into nothing.
    const world_render::ViewCamera camera = Looking({2048, -5000, -2000}, {2048, 0, 2048});
    struct Case {
        const char* what;
        world::Vec3 point;
        world::HitKind kind;
        std::uint32_t index;  // in the level's items, its room's statics, or the rooms
        std::uint16_t part;
    };
    const Case cases[] = {
        {"the static plate", {kStaticX, -kPlateHeight, kStaticZ}, world::HitKind::Static, 0, 0},
        {"the item's raised part", {kItemX, -kPlateHeight - kPartRise, kItemZ}, world::HitKind::Item, 0, 1},
        {"the floor", {500, 0, 3500}, world::HitKind::Room, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [x, y] = view_test::PixelOf(camera, c.point, kWidth, kHeight);
        const std::optional<world::RayHit> hit = PickWhole(world, &loaded->prepared.pages, camera, x, y);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->kind, c.kind);
        const std::uint32_t index = c.kind == world::HitKind::Item     ? world.items.at(hit->index).item
                                    : c.kind == world::HitKind::Static ? world.statics.at(hit->index).indexInRoom
                                                                       : hit->index;
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(hit->room, 0u);
        if (c.kind == world::HitKind::Item) {
            EXPECT_EQ(hit->part, c.part);
        }
        EXPECT_NEAR(hit->point.x, c.point.x, 30.0f);
        EXPECT_NEAR(hit->point.y, c.point.y, 30.0f);
        EXPECT_NEAR(hit->point.z, c.point.z, 30.0f);
    }
    EXPECT_FALSE(PickWhole(world, &loaded->prepared.pages, camera, 0, 0)) << "the top left pixel looks over the room";
}

// A grille at z 1200 (face 6: alpha-tested, the left half of its texture
// clear) in a box room, seen from the south; the room's north wall is
// face 2.
TEST(PixelPick, ClearTexelsAreSeenThroughAndBackFacesPassedBy) {
    using namespace view_test;
    level_writer::Level level = PagedLevel();
    const auto grille = static_cast<std::uint16_t>(level.objectTextures.size());
    level.objectTextures.push_back(RegionTexture(kGrille, 1));
    level_writer::RoomGeometry room = BoxRoom(BoxRoomPlan{});
    AddRectangle(room, {{{200, -800, 1200}, {900, -800, 1200}, {900, -200, 1200}, {200, -200, 1200}}}, grille);
    level.rooms = {level_writer::MakeRoom(room)};
    const auto loaded = Load(level);
    level.rooms = {level_writer::MakeRoom(BoxRoom(BoxRoomPlan{}))};
    const auto bare = Load(level);
    const world::World& world = loaded->prepared.world;
    const world::PageSet* pages = &loaded->prepared.pages;

    const world_render::ViewCamera inside = Looking({1024, -500, 300}, {1024, -500, 2048});
    const auto [clearX, clearY] = PixelOf(inside, {374, -500, 1200}, kWidth, kHeight);
    const auto [solidX, solidY] = PixelOf(inside, {724, -500, 1200}, kWidth, kHeight);
    const auto faceIn = [&](const world::World& in, const world_render::ViewCamera& camera, int x, int y,
                            const world::PageSet* with) {
        const std::optional<world::RayHit> hit = PickWhole(in, with, camera, x, y);
        return hit ? std::optional<std::uint32_t>(hit->face) : std::nullopt;
    };
    const auto faceAt = [&](const world_render::ViewCamera& camera, int x, int y, const world::PageSet* with) {
        return faceIn(world, camera, x, y, with);
    };
    EXPECT_EQ(faceAt(inside, clearX, clearY, pages), faceIn(bare->prepared.world, inside, clearX, clearY, nullptr))
        << "through the clear half, what the room shows without the grille";
    EXPECT_EQ(faceAt(inside, solidX, solidY, pages), std::optional<std::uint32_t>(6)) << "the grille's solid half";
    EXPECT_EQ(faceAt(inside, clearX, clearY, nullptr), std::optional<std::uint32_t>(6))
        << "without the pages no texel is known to be clear";

    // From outside the south wall, whose front faces into the room.
    const world_render::ViewCamera outside = Looking({1024, -500, -1000}, {1024, -500, 2048});
    EXPECT_EQ(faceAt(outside, kWidth / 2, kHeight / 2, pages), std::optional<std::uint32_t>(2))
        << "the south wall is passed from behind, the north wall met";
}

// The view state chooses what a click meets, as it chooses what is drawn:
// a kind switched off or a room out of focus is passed by (what stands in
// the room with it), and an item is met where it is posed, not at rest.
TEST(PixelPick, WhatTheViewStateHidesIsPassedByAndAPosedItemIsMetWhereItStands) {
    const auto loaded = view_test::Load(Description());
    const world::World& world = loaded->prepared.world;
    const world::PageSet* pages = &loaded->prepared.pages;
    const world_render::ViewCamera camera = Looking({2048, -5000, -2000}, {2048, 0, 2048});
    const world::Vec3 itemTop{kItemX, -kPlateHeight - kPartRise, kItemZ}, plate{kStaticX, -kPlateHeight, kStaticZ};
    const world::Vec3 floor{500, 0, 3500};
    // The item's parts, the second lifted 1000 units higher than at rest
    // and moved 1000 west.
    ASSERT_EQ(world.items.size(), 1u);
    const world::ItemPlacement& item = world.items[0];
    const world::MoveablePose& rest = world.poses.at(static_cast<std::size_t>(item.pose));
    std::vector<world::Affine> posed;
    for (const world::PosedMesh& part : rest.meshes) posed.push_back(item.transform * part.transform);
    ASSERT_EQ(posed.size(), 2u);
    posed[1] = world::Translation(-1000, -1000, 0) * posed[1];
    const world::Vec3 posedTop = itemTop + world::Vec3{-1000, -1000, 0};

    const auto withToggles = [](auto set) {
        world_render::ViewState state;
        set(state);
        return state;
    };
    struct Case {
        const char* what;
        world_render::ViewState state;
        world::Vec3 at;
        std::optional<world::HitKind> met;  // nothing: the pixel shows nothing
    };
    const Case cases[] = {
        {"items shown", {}, itemTop, world::HitKind::Item},
        {"items hidden: the floor under them", withToggles([](world_render::ViewState& s) { s.toggles.items = false; }),
         itemTop, world::HitKind::Room},
        {"statics hidden: the floor under them",
         withToggles([](world_render::ViewState& s) { s.toggles.staticMeshes = false; }), plate, world::HitKind::Room},
        {"rooms' faces hidden: nothing", withToggles([](world_render::ViewState& s) { s.toggles.rooms = false; }),
         floor, std::nullopt},
        {"rooms' faces hidden: their items still",
         withToggles([](world_render::ViewState& s) { s.toggles.rooms = false; }), itemTop, world::HitKind::Item},
        {"the room out of focus: its item with it", withToggles([](world_render::ViewState& s) { s.focus = {false}; }),
         itemTop, std::nullopt},
        {"the room in focus", withToggles([](world_render::ViewState& s) { s.focus = {true}; }), itemTop,
         world::HitKind::Item},
        {"posed: not where it rests", withToggles([&](world_render::ViewState& s) { s.itemParts = {posed}; }), itemTop,
         world::HitKind::Room},
        {"posed: where it stands", withToggles([&](world_render::ViewState& s) { s.itemParts = {posed}; }), posedTop,
         world::HitKind::Item},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [x, y] = view_test::PixelOf(camera, c.at, kWidth, kHeight);
        const std::optional<world::RayHit> hit = PickWhole(world, pages, camera, x, y, c.state);
        ASSERT_EQ(hit.has_value(), c.met.has_value());
        if (!hit) continue;
        EXPECT_EQ(hit->kind, *c.met);
        if (hit->kind == world::HitKind::Item) {
            EXPECT_EQ(hit->part, 1u);
            EXPECT_NEAR(hit->point.y, c.at.y, 30.0f) << "met at the height it is drawn";
        }
    }
}

// An item whose type names no moveable is drawn as a diamond standing on
// its place (96 units from its middle to each point): it is met there, as
// drawn, and passed by when items are hidden.
TEST(PixelPick, AnItemWithoutAMoveableIsMetAtTheDiamondDrawn) {
    level_writer::Level level = Description();
    level_writer::Item lone;
    lone.type = 99;  // no moveable of the level
    lone.x = 1024;
    lone.z = 3072;
    level.items = level_writer::Items({lone});
    const auto loaded = view_test::Load(level);
    const world::World& world = loaded->prepared.world;
    ASSERT_EQ(world.items.size(), 1u);
    ASSERT_EQ(world.items[0].pose, world::kMarker);
    const world_render::ViewCamera camera = Looking({2048, -5000, -2000}, {2048, 0, 2048});
    const auto [x, y] = view_test::PixelOf(camera, {1024, -96, 3072}, kWidth, kHeight);

    const std::optional<world::RayHit> hit = PickWhole(world, &loaded->prepared.pages, camera, x, y);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->kind, world::HitKind::Item);
    EXPECT_EQ(hit->index, 0u);
    EXPECT_LT(hit->point.y, -48.0f) << "met on the diamond, above the floor";
    EXPECT_NEAR(hit->point.x, 1024.0f, 100.0f);
    EXPECT_NEAR(hit->point.z, 3072.0f, 100.0f);

    world_render::ViewState hidden;
    hidden.toggles.items = false;
    const std::optional<world::RayHit> under = PickWhole(world, &loaded->prepared.pages, camera, x, y, hidden);
    ASSERT_TRUE(under);
    EXPECT_EQ(under->kind, world::HitKind::Room);
}

// Three items in a box room, each met by what is drawn for it: a sprite
// item by its picture (a quad turned toward the camera, 128 wide and 192
// high standing on its place, the grille's left half clear), a diamond, and
// an animated item where the tick poses it.
namespace drawn_items {

constexpr std::int16_t kSpriteType = 400, kAnimatedType = 5, kNoMoveableType = 99;
const world::Vec3 kSprite{512, 0, 1536}, kDiamond{1536, 0, 512}, kAnimated{1536, -300, 1536};
// The animated item's second plate lies this far ahead (+z) of its
// joint; over ticks 0..4 it swings 90 degrees, from +z to +x.
constexpr float kReach = 300;

// A square plate around (0, 0, centreZ) facing up (-y).
level_writer::Mesh Plate(std::int16_t centreZ, std::int16_t half, std::uint16_t region) {
    level_writer::Mesh mesh;
    const auto low = static_cast<std::int16_t>(centreZ - half), high = static_cast<std::int16_t>(centreZ + half);
    const auto left = static_cast<std::int16_t>(-half);
    mesh.vertices = {{left, 0, low}, {half, 0, low}, {half, 0, high}, {left, 0, high}};
    mesh.normals = {{0, -16384, 0}, {0, -16384, 0}, {0, -16384, 0}, {0, -16384, 0}};
    mesh.rectangles = {{{0, 3, 2, 1}, region, 0}};
    return mesh;
}

level_writer::Level ThreeItemsLevel() {
    using namespace level_writer;
    Level level = view_test::PagedLevel();
    level.rooms = {MakeRoom(view_test::BoxRoom(view_test::BoxRoomPlan{}))};
    level.spriteTextures = SpriteTextures({{0, 0, 64, 0x3F00, 0x3F00, -64, -192, 64, 0}});
    level.spriteSequences = SpriteSequences({{kSpriteType, 1, 0}});

    level.meshes = {Plate(0, 30, view_test::kBlue), Plate(static_cast<std::int16_t>(kReach), 60, view_test::kRed)};
    Moveable swing;
    swing.objectId = kAnimatedType;
    swing.numMeshes = 2;
    swing.meshTree = AppendMeshTree(level.meshTrees, {{0, 0, 0, 0}});
    using Axis = KeyframeRotation::Axis;
    level_writer::Keyframe from, to;
    from.rotations = {KeyframeRotation::About(Axis::Y, 0), KeyframeRotation::About(Axis::Y, 0)};
    to.rotations = {KeyframeRotation::About(Axis::Y, 0), KeyframeRotation::About(Axis::Y, 1024)};
    level_writer::Animation record;
    record.frameRate = 4;
    record.frameEnd = 4;
    AppendAnimation(level, record, {from, to});
    level.moveables = {swing};

    const auto at = [](std::int16_t type, const world::Vec3& place) {
        Item item;
        item.type = type;
        item.x = static_cast<std::int32_t>(place.x);
        item.y = static_cast<std::int32_t>(place.y);
        item.z = static_cast<std::int32_t>(place.z);
        return item;
    };
    level.items = Items({at(kSpriteType, kSprite), at(kNoMoveableType, kDiamond), at(kAnimatedType, kAnimated)});
    return level;
}

}  // namespace drawn_items

TEST(PixelPick, EachItemIsMetByWhatIsDrawnForIt) {
    using namespace drawn_items;
    const auto loaded = view_test::Load(ThreeItemsLevel());
    // The one problem: the diamond item's type has no moveable.
    ASSERT_EQ(loaded->prepared.problems.Lines().size(), 1u);
    const world::World& world = loaded->prepared.world;
    const world::PageSet* pages = &loaded->prepared.pages;
    ASSERT_EQ(world.items.size(), 3u);
    ASSERT_EQ(world.items[0].pose, world::kMarker) << "the sprite item has no moveable";
    ASSERT_EQ(world.items[1].pose, world::kMarker);

    // The animated item posed at tick 2 of its clip, as "Animate items"
    // places it: its plate halfway along the arc.
    world_render::ViewState posed;
    world::ItemAnimation animation(
        world, [&](std::size_t moveable) { return world::DecodeAnimations(*loaded->level, moveable); });
    animation.PlaceAt(world, 2.0 / 30.0, [&](std::size_t item, const std::vector<world::Affine>& parts) {
        posed.itemParts.resize(world.items.size());
        posed.itemParts[item] = parts;
    });
    ASSERT_EQ(posed.itemParts.size(), world.items.size());
    world_render::ViewState noSprites;
    noSprites.toggles.sprites = false;

    // Level-with cameras on the sprite from the south and from the east,
    // and from above on the other two.
    const world::Vec3 spriteMiddle = kSprite + world::Vec3{0, -96, 0};
    const world_render::ViewCamera south = Looking(spriteMiddle + world::Vec3{0, 0, -800}, spriteMiddle);
    const world_render::ViewCamera east = Looking(spriteMiddle + world::Vec3{800, 0, 0}, spriteMiddle);
    const world_render::ViewCamera aboveDiamond = Looking(kDiamond + world::Vec3{0, -1500, -600}, kDiamond);
    const world_render::ViewCamera aboveAnimated = Looking(kAnimated + world::Vec3{150, -1500, -400}, kAnimated);
    // A point of the sprite's plane `across` right of its point and `up` above it, as `camera` turns it.
    const auto onSprite = [](const world_render::ViewCamera& camera, float across, float up) {
        return kSprite + world_render::Right(camera) * across + world_render::Up(camera) * up;
    };
    const float swung = kReach * std::sqrt(0.5f);

    struct Case {
        const char* what;
        world_render::ViewCamera camera;
        world::Vec3 at;
        world_render::ViewState state;
        std::optional<std::uint32_t> item;  // the level's item met, or the room behind
        std::uint16_t part;
        float reach = 8;  // how far from `at` it is met: the diamond's faces lie before its middle
    };
    const Case cases[] = {
        {"sprite from the south: its solid half", south, onSprite(south, 32, 96), {}, 0, 0},
        {"sprite from the south: its clear half", south, onSprite(south, -32, 96), {}, std::nullopt, 0},
        {"sprite from the south: beside it, within the diamond's reach",
         south,
         onSprite(south, 80, 96),
         {},
         std::nullopt,
         0},
        {"sprite from the south: above it", south, onSprite(south, 32, 230), {}, std::nullopt, 0},
        {"sprite from the east: its solid half", east, onSprite(east, 32, 160), {}, 0, 0},
        {"sprite from the east: its clear half", east, onSprite(east, -32, 160), {}, std::nullopt, 0},
        {"sprite from the east: beside it", east, onSprite(east, 80, 40), {}, std::nullopt, 0},
        {"sprites switched off", south, onSprite(south, 32, 96), noSprites, std::nullopt, 0},
        {"the diamond", aboveDiamond, kDiamond + world::Vec3{0, -96, 0}, {}, 1, 0, 100},
        {"animated, at rest: the plate ahead", aboveAnimated, kAnimated + world::Vec3{0, 0, kReach}, {}, 2, 1},
        {"animated, at tick 2: not ahead", aboveAnimated, kAnimated + world::Vec3{0, 0, kReach}, posed, std::nullopt,
         0},
        {"animated, at tick 2: halfway round", aboveAnimated, kAnimated + world::Vec3{swung, 0, swung}, posed, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [x, y] = view_test::PixelOf(c.camera, c.at, kWidth, kHeight);
        const std::optional<world::RayHit> hit = PickWhole(world, pages, c.camera, x, y, c.state);
        ASSERT_TRUE(hit) << "the room surrounds every camera";
        if (!c.item) {
            EXPECT_EQ(hit->kind, world::HitKind::Room);
            continue;
        }
        ASSERT_EQ(hit->kind, world::HitKind::Item);
        EXPECT_EQ(world.items.at(hit->index).item, *c.item);
        EXPECT_EQ(hit->part, c.part);
        EXPECT_EQ(hit->room, 0u);
        EXPECT_NEAR(hit->point.x, c.at.x, c.reach);
        EXPECT_NEAR(hit->point.y, c.at.y, c.reach);
        EXPECT_NEAR(hit->point.z, c.at.z, c.reach);
    }
}

}  // namespace
