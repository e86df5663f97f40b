// What a small hostile file may claim of the level view: placed meshes
// and page layers stay within what a level can need (the rest left out and
// listed once), only the pages that faces name are held, and a smaller
// level gives back the buffers a big one took.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hostile_levels.h"
#include "view_test_level.h"
#include "world_render/headless_world_view.h"
#include "world/page_set.h"
#include "world/world_query.h"
#include "world_render/pixel_pick.h"
#include "world_render/world_layout.h"

namespace view_test {
namespace {

// The layer word of every face record the layout writes.
std::vector<std::uint32_t> FaceLayers(const world::World& world, world_render::WorldLayout& layout) {
    std::vector<world_render::WorldVertex> vertices(layout.vertices);
    std::vector<world_render::FaceRecord> faces(layout.faces);
    world_render::WriteWorld(world, layout, vertices.data(), faces.data());
    std::vector<std::uint32_t> layers;
    for (const world_render::FaceRecord& face : faces) layers.push_back(face.words[4]);
    return layers;
}

// Three items of a moveable of 30,000 meshes: two place 60,000 meshes, and
// the third would pass the limit.
TEST(HostileLayout, PlacedMeshesPastTheLimitAreLeftOutAndListedOnce) {
    const level_writer::HostileLevel hostile = level_writer::PosedMeshFlood(3, 30000);
    const auto loaded = Load(hostile.level, hostile.damage);
    const world::World& world = loaded->prepared.world;
    ASSERT_EQ(world.items.size(), 3u);
    ASSERT_EQ(world.poses.size(), 1u);

    ProblemList problems;
    const world_render::WorldLayout layout = world_render::PlanWorld(world, problems);
    EXPECT_EQ(layout.placed.size(), 2u * 30000u);
    EXPECT_LE(layout.placed.size(), world_render::kMostPlacedMeshes);
    for (std::size_t item = 0; item < 2; ++item)
        EXPECT_EQ(layout.itemPlacedFirst[item + 1] - layout.itemPlacedFirst[item], 30000u) << item;
    EXPECT_EQ(layout.itemPlacedFirst[3], layout.itemPlacedFirst[2]) << "the third item is left out whole";
    ASSERT_EQ(problems.Lines().size(), 1u) << ::testing::PrintToString(problems.Lines());
    EXPECT_EQ(problems.Count(world_render::problem::kPlacedBudgetSpent), 1u);

    // A ray meets what the view places, and no more, asked of the world
    // alone or of the layout the view draws: each item's triangle stands
    // at x = 64 k, facing along z one way or the other.
    const world::RayTargets targets = world_render::PickTargets(world, layout, world_render::ViewState{});
    for (const world::RayTargets* asked : {static_cast<const world::RayTargets*>(nullptr), &targets}) {
        for (std::uint32_t item = 0; item < 3; ++item) {
            bool met = false;
            for (const float along : {1.0f, -1.0f}) {
                const world::Vec3 origin{64.0f * item + 10, -10, -100 * along}, direction{0, 0, along};
                const std::optional<world::RayHit> hit = asked != nullptr
                                                             ? world::CastRay(world, origin, direction, *asked)
                                                             : world::CastRay(world, origin, direction, false);
                met = met || (hit && hit->kind == world::HitKind::Item && world.items[hit->index].item == item);
            }
            EXPECT_EQ(met, item < 2) << "item " << item << (asked != nullptr ? " in the layout" : " in the world");
        }
    }
}

// Eight pages whose faces name only pages 2 and 5: those two are the
// layers, in page order.
TEST(HostileLayout, OnlyThePagesFacesNameBecomeLayers) {
    level_writer::HostileLevel hostile = level_writer::PageBomb16(8);
    for (std::size_t k = 0; k < hostile.level.objectTextures.size(); ++k)
        hostile.level.objectTextures[k].tile = k % 2 == 0 ? 2 : 5;
    const auto loaded = Load(hostile.level, hostile.damage);
    const world::World& world = loaded->prepared.world;
    ASSERT_EQ(world.pageCount, 8u);

    ProblemList problems;
    world_render::WorldLayout layout = world_render::PlanWorld(world, problems);
    EXPECT_EQ(layout.layerPages, (std::vector<std::uint32_t>{2, 5}));
    EXPECT_TRUE(problems.Lines().empty()) << ::testing::PrintToString(problems.Lines());
    const std::vector<std::uint32_t> layers = FaceLayers(world, layout);
    ASSERT_EQ(layers.size(), 8u);
    for (std::size_t f = 0; f < layers.size(); ++f) {
        const std::uint16_t page = world::TextureOf(world, world.rooms[0].faces[f]).page;
        EXPECT_EQ(layers[f], page == 2 ? 0u : 1u) << "face " << f;
    }
}

// Faces on more pages than the layers hold: the first pages are layers,
// the faces on the others are drawn untextured, listed once.
TEST(HostileLayout, PagesPastTheLayerLimitAreDrawnUntexturedAndListedOnce) {
    constexpr std::uint32_t kPages = world_render::kMostPageLayers + 8;
    const level_writer::HostileLevel hostile = level_writer::PageBomb16(kPages);
    const auto loaded = Load(hostile.level, hostile.damage);
    const world::World& world = loaded->prepared.world;
    ASSERT_EQ(world.pageCount, kPages);

    ProblemList problems;
    world_render::WorldLayout layout = world_render::PlanWorld(world, problems);
    ASSERT_EQ(layout.layerPages.size(), world_render::kMostPageLayers);
    EXPECT_EQ(layout.layerPages.back(), world_render::kMostPageLayers - 1);
    ASSERT_EQ(problems.Lines().size(), 1u);
    EXPECT_EQ(problems.Lines()[0], std::string(world_render::problem::kPagesPastLimit) +
                                       " (520 pages named, 512 held; first left out: page 512)");
    const std::vector<std::uint32_t> layers = FaceLayers(world, layout);
    std::size_t untextured = 0;
    for (std::size_t f = 0; f < layers.size(); ++f) {
        const std::uint16_t page = world::TextureOf(world, world.rooms[0].faces[f]).page;
        if (page < world_render::kMostPageLayers) {
            EXPECT_EQ(layers[f], page) << "face " << f;
        } else {
            EXPECT_EQ(layers[f], world_render::kNoLayer) << "face " << f;
            ++untextured;
        }
    }
    EXPECT_EQ(untextured, 8u);
}

// Three 32-bit pages and a half, page k's bytes all k + 1: a copy of
// pages 0 and 3 holds those alone, the half page completed with black.
TEST(HostilePages, ACopyHoldsTheWantedPagesAlone) {
    world::PageSet pages;
    pages.pageCount = 4;
    const std::size_t pageBytes = pages.PageBytes();
    std::vector<std::uint8_t> pixels(pageBytes * 3 + pageBytes / 2);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i / pageBytes + 1);
    pages.pixels = pixels.data();
    pages.bytes = pixels.size();

    std::size_t held = 0;
    ASSERT_NE(pages.Page(3, &held), nullptr);
    EXPECT_EQ(held, pageBytes / 2) << "the record holds half of the last page";
    EXPECT_EQ(pages.Page(4, &held), nullptr) << "past the pages";

    std::vector<std::uint8_t> storage;
    const world::PageSet copy = world::CopyPages(pages, {0, 3}, &storage);
    EXPECT_EQ(storage.size(), 2 * pageBytes);
    const std::uint8_t* first = copy.Page(0, &held);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(held, pageBytes);
    EXPECT_EQ(first[pageBytes - 1], 1);
    const std::uint8_t* last = copy.Page(3, &held);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(held, pageBytes);
    EXPECT_EQ(last[0], 4);
    EXPECT_EQ(last[pageBytes - 1], 0) << "past what the record held: black";
    EXPECT_EQ(copy.Page(1, &held), nullptr) << "not copied";
    EXPECT_EQ(held, 0u);
}

// A small level after a big one holds no more GL storage than it does
// uploaded first.
TEST(HostileUpload, ASmallerLevelGivesBackTheBuffersABigOneTook) {
    std::string error;
    const std::unique_ptr<world_render::HeadlessWorldView> view = world_render::HeadlessWorldView::Create(&error);
    ASSERT_NE(view, nullptr) << error;
    const level_writer::HostileLevel two = level_writer::AlternateRing(2), many = level_writer::AlternateRing(3000);
    const auto small = Load(two.level, two.damage);
    const auto big = Load(many.level, many.damage);

    view->Upload(small->prepared.world, small->prepared.pages, ProblemList::Discarded());
    const std::size_t fresh = view->Renderer().StorageBytes();
    view->Upload(big->prepared.world, big->prepared.pages, ProblemList::Discarded());
    const std::size_t bigBytes = view->Renderer().StorageBytes();
    EXPECT_GT(bigBytes, 2 * fresh);
    view->Upload(small->prepared.world, small->prepared.pages, ProblemList::Discarded());
    EXPECT_EQ(view->Renderer().StorageBytes(), fresh);
}

}  // namespace
}  // namespace view_test
