// Placed meshes name what they belong to, and an item placed anew by its
// part matrices is drawn there in the frames after.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "placed_level.h"
#include "view_test_level.h"
#include "world_render/world_layout.h"

namespace {

using namespace placed_level;
using view_test::PixelOf;
using view_test::ViewPixels;

// The layout must hold exactly three placed meshes: one static mesh and the two parts of item 0,
// each naming its owner's kind, index and part.
TEST(PlacedMeshes, NameTheirOwnerAndEachItemFindsItsOwn) {
    const auto loaded = view_test::Load(Description());
    const world::World& world = loaded->prepared.world;
    const world_render::WorldLayout layout = world_render::PlanWorld(world, ProblemList::Discarded());
    ASSERT_EQ(layout.placed.size(), 3u);
    int statics = 0, parts = 0;
    for (const world_render::PlacedMesh& placed : layout.placed) {
        if (placed.owner.kind == world::PlacementKind::Static) {
            ++statics;
            EXPECT_EQ(placed.owner.index, 0u);
        } else {
            EXPECT_EQ(placed.owner.index, 0u);
            // Each part index sets its own bit, so parts 0 and 1 give 0b11; two meshes claiming
            // the same part would give 0b01 or 0b10 and fail the check below.
            parts |= 1 << placed.owner.part;
        }
    }
    EXPECT_EQ(statics, 1);
    EXPECT_EQ(parts, 0b11) << "both parts of the item";
    // With one item of two parts, itemPlacedFirst must read {0, 2}, and every entry of itemPlaced
    // must index a mesh owned by an item.
    ASSERT_EQ(layout.itemPlacedFirst, (std::vector<std::uint32_t>{0, 2}));
    for (std::uint32_t k : layout.itemPlaced) EXPECT_EQ(layout.placed.at(k).owner.kind, world::PlacementKind::Item);
}

using PlacedItemView = ViewPixels;

TEST_F(PlacedItemView, AnItemPlacedAnewIsDrawnWhereItsPartMatricesPutIt) {
    Show(Description());
    // Aiming 500 past the item along x keeps both the item's spot and the spot 600 along x in the
    // picture.
    const world::Vec3 target{kItemX + 500, 0, kItemZ};
    const world::Vec3 eye{kItemX + 500, -3000, kItemZ - 1500};
    // Up is -y here (the eye at y -3000 looks down), so the raised part's top lies at
    // -(kPlateHeight + kPartRise).
    const float raised = -kPlateHeight - kPartRise;
    // Projects a world point to its pixel, reads the depth there and turns it back into the world
    // point seen, giving that point's height; it gives nullopt when either step fails.
    const auto heightAt = [&](const world::Vec3& point) -> std::optional<float> {
        const auto [x, y] = PixelOf(camera, point, kWidth, kHeight);
        const std::optional<float> depth = view->DepthAt(x, y);
        if (!depth) return std::nullopt;
        const auto seen =
            world_render::PointAtDepth(camera, kWidth, kHeight, static_cast<float>(x), static_cast<float>(y), *depth);
        if (!seen) return std::nullopt;
        return seen->y;
    };

    Draw(eye, target);
    const world::Vec3 atRest{kItemX, raised, kItemZ}, moved{kItemX + 600, raised, kItemZ};
    ASSERT_TRUE(heightAt(atRest));
    EXPECT_NEAR(*heightAt(atRest), raised, 5.0f) << "the raised part, where the item stands";
    ASSERT_TRUE(heightAt(moved));
    EXPECT_NEAR(*heightAt(moved), 0.0f, 5.0f) << "the floor";

    const world::ItemPlacement& item = loaded->prepared.world.items.at(0);
    const world::MoveablePose& pose = loaded->prepared.world.poses.at(static_cast<std::size_t>(item.pose));
    std::vector<world::Affine> parts;
    for (const world::PosedMesh& posed : pose.meshes)
        parts.push_back(world::Translation(600, 0, 0) * item.transform * posed.transform);
    view->Renderer().PlaceItem(0, parts);
    // The new placement is only checked after a fresh Draw.
    Draw(eye, target);
    ASSERT_TRUE(heightAt(atRest));
    EXPECT_NEAR(*heightAt(atRest), 0.0f, 5.0f) << "the floor, where the item stood";
    ASSERT_TRUE(heightAt(moved));
    EXPECT_NEAR(*heightAt(moved), raised, 5.0f) << "the raised part, moved";
}

// A room out of focus takes its static meshes and items with it; the
// rooms' own faces switched off leave what stands in them.
TEST_F(PlacedItemView, ARoomOutOfFocusTakesWhatStandsInItWith) {
    Show(Description());
    const world::Vec3 eye{2048, -5000, -2000}, target{2048, 0, 2048};
    const world::Vec3 itemTop{kItemX, -kPlateHeight - kPartRise, kItemZ}, plate{kStaticX, -kPlateHeight, kStaticZ};
    const world::Vec3 floor{500, 0, 3500};
    const auto drawnAt = [&](const world::Vec3& point) {
        const auto [x, y] = PixelOf(camera, point, kWidth, kHeight);
        const std::optional<float> depth = view->DepthAt(x, y);
        // A depth of 0 means nothing was drawn at that pixel.
        return depth && *depth > 0.0f;  // cleared to 0 where nothing is drawn
    };
    struct Case {
        const char* what;
        std::vector<bool> focus;
        bool roomFaces;
        bool item, plate, floor;  // drawn
    };
    // An empty focus list with the rooms' faces off still draws the item and the static plate, but
    // not the floor, which is a room face.
    const Case cases[] = {
        {"in focus", {true}, true, true, true, true},
        {"out of focus", {false}, true, false, false, false},
        {"rooms' faces off", {}, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh ViewState, so no focus or toggle carries over from the
        // case before.
        world_render::ViewState state;
        state.focus = c.focus;
        state.toggles.rooms = c.roomFaces;
        Draw(eye, target, state);
        EXPECT_EQ(drawnAt(itemTop), c.item);
        EXPECT_EQ(drawnAt(plate), c.plate);
        EXPECT_EQ(drawnAt(floor), c.floor);
    }
}

}  // namespace
