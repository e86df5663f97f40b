// Small levels for the level view's pixel tests, written by the level
// writer and read back through the reader, the mesh list and the world
// decode; and a fixture that draws them offscreen and reads pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level_records.h"
#include "world_render/headless_world_view.h"
#include "world_render/viewed_level.h"

namespace view_test {

struct Colour {
    int r, g, b;
};

// One 32-bit page of 64 x 64 regions. Top row: red, green, blue, yellow.
// Second row: the grille (left half alpha 0, right half grey), the split
// (left half cyan, right half magenta), then white.
enum Region { kRed, kGreen, kBlue, kYellow, kGrille, kSplit, kWhite };
inline constexpr Colour kRedTexel{200, 40, 40}, kGreenTexel{40, 200, 40}, kBlueTexel{40, 40, 200},
    kYellowTexel{200, 200, 40}, kGreyTexel{128, 128, 128}, kCyanTexel{40, 200, 200}, kMagentaTexel{200, 40, 200};

// Object texture `region` of the page with the given blend mode; the
// corners run from the region's top left clockwise.
level_writer::ObjectTexture RegionTexture(Region region, std::uint16_t blend = 0);
// A level with the page and one object texture per region, in Region
// order, all opaque.
level_writer::Level PagedLevel();

// The surfaces of a box room, each one rectangle facing inwards.
enum Surface { kFloor, kCeiling, kNorth, kSouth, kEast, kWest };
struct BoxRoomPlan {
    std::int32_t x = 0, z = 0;  // origin
    std::int16_t width = 2048, depth = 2048, height = 1024;
    // Object texture per surface, in Surface order; -1 leaves it out.
    std::array<int, 6> textures{kRed, kGreen, kSplit, kYellow, kBlue, kBlue};
    std::uint16_t colour = level_writer::kWhite15;  // every corner's light
};
level_writer::RoomGeometry BoxRoom(const BoxRoomPlan& plan);

// Adds a rectangle of four new vertices to `room`, corners in the order
// given (x and z from the room's origin).
void AddRectangle(level_writer::RoomGeometry& room, const std::array<level_writer::MeshVertex, 4>& corners,
                  std::uint16_t texture, std::uint16_t colour = level_writer::kWhite15);

// Writes the level, reads it back and builds what the view draws; the
// problems are the reader's and the world's and, once shown, the
// upload's.
std::unique_ptr<world_render::ViewedLevel> Load(const level_writer::Level& description,
                                                const level_writer::Damage& damage = {});

// The light a corner colour of 5-bit channels gives a texel.
Colour Lit(const Colour& texel, int red, int green, int blue);

// Draws written levels offscreen at 200 x 150 with a 60-degree field of view.
class ViewPixels : public ::testing::Test {
protected:
    static constexpr int kWidth = 200, kHeight = 150;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Uploads the level (kept until the next Show).
    void Show(const level_writer::Level& description);
    // Draws with the camera at `eye` looking at `target`.
    void Draw(const world::Vec3& eye, const world::Vec3& target, const world_render::ViewState& state = {});

    Colour Pixel(int x, int y) const;
    // Where a point lands in the picture, by the pinhole's plain
    // geometry: the column of a point `across` units right of the view's
    // axis and `depth` ahead, the row of one `down` units below it.
    static float Column(float across, float depth);
    static float Row(float down, float depth);

    static world_render::HeadlessWorldView* view;
    std::unique_ptr<world_render::ViewedLevel> loaded;
    world_render::ViewCamera camera;
    world_render::WorldPicture picture;
};

// The pixel (column, row) where a world point lands in a picture of
// `width` x `height` drawn with `camera`.
std::pair<int, int> PixelOf(const world_render::ViewCamera& camera, const world::Vec3& point, int width, int height);

bool Close(const Colour& actual, const Colour& expected, int tolerance = 3);
::testing::AssertionResult Near(const Colour& actual, const Colour& expected, int tolerance = 3);

}  // namespace view_test
