/*
 * Builds small test levels and checks what the level view draws from them. The levels use one 256
 * x 256 32-bit texture page of coloured 64 x 64 regions, one object texture per region, and box
 * rooms made of inward-facing rectangles. Load writes a level to a temporary file and reads it
 * back through OpenViewedLevel. The ViewPixels fixture shares one headless view across a test
 * suite: Show loads and uploads a level, Draw renders it and keeps the picture, and Pixel reads
 * from that picture, so the calls must come in that order. Column, Row and PixelOf predict where a
 * point lands in the picture, and Lit, Close and Near give the expected colours and compare them.
 */
#include "view_test_level.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "base/angles.h"
#include "world/page_set.h"

namespace view_test {
namespace {

using level_writer::MeshVertex;

// The page is 256 pixels wide with 4 bytes per pixel, stored B, G, R, A. For example, x=1, y=2
// starts at byte (2*256+1)*4 = 2052. Callers keep x and y within 0..255.
void PutPixel(std::vector<std::uint8_t>& page, int x, int y, const Colour& c, std::uint8_t alpha) {
    std::uint8_t* p = &page[(static_cast<std::size_t>(y) * 256 + static_cast<std::size_t>(x)) * 4];
    p[0] = static_cast<std::uint8_t>(c.b);
    p[1] = static_cast<std::uint8_t>(c.g);
    p[2] = static_cast<std::uint8_t>(c.r);
    p[3] = alpha;
}

std::vector<std::uint8_t> TestPage() {
    std::vector<std::uint8_t> page(256 * 256 * 4);
    const Colour top[4] = {kRedTexel, kGreenTexel, kBlueTexel, kYellowTexel};
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            Colour c{255, 255, 255};
            std::uint8_t alpha = 255;
            // Rows 0..63 hold red, green, blue and yellow, chosen by x/64. In rows 64..127, x
            // 0..63 is the grey grille, clear for x < 32, and x 64..127 is cyan below 96 and
            // magenta from 96. Everything else is opaque white, which includes the kWhite region
            // at x 128..191.
            if (y < 64) {
                c = top[x / 64];
            } else if (y < 128 && x < 64) {
                c = kGreyTexel;
                if (x < 32) alpha = 0;
            } else if (y < 128 && x < 128) {
                c = x < 96 ? kCyanTexel : kMagentaTexel;
            }
            PutPixel(page, x, y, c, alpha);
        }
    }
    return page;
}

}  // namespace

level_writer::ObjectTexture RegionTexture(Region region, std::uint16_t blend) {
    // Region index to page origin: kSplit (5) gives x0 = 64 and y0 = 64. The far corner adds 63,
    // the region's last texel, so the largest coordinate is 192+63 = 255, which still fits the
    // 8-bit corner fields.
    const int x0 = (static_cast<int>(region) % 4) * 64, y0 = (static_cast<int>(region) / 4) * 64;
    const auto c = [](int v) { return static_cast<std::uint8_t>(v); };
    level_writer::ObjectTexture texture;
    texture.attribute = blend;
    texture.corners = {level_writer::TexCorner{0, c(x0), 0, c(y0)},
                       {0, c(x0 + 63), 0, c(y0)},
                       {0, c(x0 + 63), 0, c(y0 + 63)},
                       {0, c(x0), 0, c(y0 + 63)}};
    return texture;
}

level_writer::Level PagedLevel() {
    level_writer::Level level;
    level.tex32 = TestPage();
    // The 16-bit page is zero-filled, with as many pixels as the 32-bit page.
    level.tex16.assign(256 * 256 * 2, 0);
    // Textures are pushed in Region order, so each Region value doubles as its object texture
    // index.
    for (int region = kRed; region <= kWhite; ++region)
        level.objectTextures.push_back(RegionTexture(static_cast<Region>(region)));
    return level;
}

void AddRectangle(level_writer::RoomGeometry& room, const std::array<MeshVertex, 4>& corners, std::uint16_t texture,
                  std::uint16_t colour) {
    // Each rectangle gets four new vertices, starting after those already in the room; the indices
    // are 16-bit.
    const auto first = static_cast<std::uint16_t>(room.vertices.size());
    for (const MeshVertex& corner : corners) {
        level_writer::RoomVertex v;
        v.x = corner.x;
        v.y = corner.y;
        v.z = corner.z;
        v.colour = colour;
        room.vertices.push_back(v);
    }
    room.rectangles.push_back({{first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
                                static_cast<std::uint16_t>(first + 3)},
                               texture});
}

level_writer::RoomGeometry BoxRoom(const BoxRoomPlan& plan) {
    level_writer::RoomGeometry room;
    room.x = plan.x;
    room.z = plan.z;
    room.yBottom = 0;
    // Y grows downward: the floor lies at 0 and the top at -height, so h is negative.
    room.yTop = -plan.height;
    const std::int16_t w = plan.width, d = plan.depth, h = static_cast<std::int16_t>(-plan.height);
    // Each clockwise seen from inside the room: top left, top right,
    // bottom right, bottom left as the inside sees it.
    const std::array<std::array<MeshVertex, 4>, 6> surfaces = {{
        {{{0, 0, d}, {w, 0, d}, {w, 0, 0}, {0, 0, 0}}},  // floor, seen from above: +z up, +x right
        {{{0, h, 0}, {w, h, 0}, {w, h, d}, {0, h, d}}},  // ceiling, seen from below: -z up
        {{{0, h, d}, {w, h, d}, {w, 0, d}, {0, 0, d}}},  // north, looking +z: +x right
        {{{w, h, 0}, {0, h, 0}, {0, 0, 0}, {w, 0, 0}}},  // south, looking -z: -x right
        {{{w, h, d}, {w, h, 0}, {w, 0, 0}, {w, 0, d}}},  // east, looking +x: -z right
        {{{0, h, 0}, {0, h, d}, {0, 0, d}, {0, 0, 0}}},  // west, looking -x: +z right
    }};
    for (std::size_t s = 0; s < surfaces.size(); ++s) {
        // The surfaces follow the Surface enum order. A negative texture leaves that surface out.
        if (plan.textures[s] >= 0)
            AddRectangle(room, surfaces[s], static_cast<std::uint16_t>(plan.textures[s]), plan.colour);
    }
    // Sector counts round up to whole 1024 units: 2048 gives 2, 1 gives 1, and 0 gives 0.
    const auto sectors = [](int units) { return static_cast<std::uint16_t>((units + 1023) / 1024); };
    room.numXSectors = sectors(plan.width);
    room.numZSectors = sectors(plan.depth);
    return room;
}

std::unique_ptr<world_render::ViewedLevel> Load(const level_writer::Level& description,
                                                const level_writer::Damage& damage) {
    // The process id keeps the file name apart between test processes running at once. The file is
    // removed before any throw, whether or not it opened.
    const std::string path = testing::TempDir() + "view_test_" + std::to_string(getpid()) + ".tr4";
    level_writer::WriteFile(path, level_writer::BuildLevelFile(description, damage));
    auto loaded = std::make_unique<world_render::ViewedLevel>();
    std::string error;
    const bool opened = world_render::OpenViewedLevel(path, loaded.get(), &error);
    std::remove(path.c_str());
    if (!opened) throw std::runtime_error("the written level cannot be opened: " + error);
    return loaded;
}

Colour Lit(const Colour& texel, int red, int green, int blue) {
    const auto channel = [](int t, int light) {
        // The 5-bit light is scaled to 0..255 and rounded, then it scales the texel. For example,
        // texel 40 under light 16: round(16/31*255) = 132, and 40/255*132 = 20.7, which rounds to
        // 21. Light 31 leaves the texel unchanged.
        return static_cast<int>(std::lround(t / 255.0 * std::round(light / 31.0 * 255.0)));
    };
    return Colour{channel(texel.r, red), channel(texel.g, green), channel(texel.b, blue)};
}

bool Close(const Colour& actual, const Colour& expected, int tolerance) {
    // The tolerance is inclusive and applies to each channel separately.
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

::testing::AssertionResult Near(const Colour& actual, const Colour& expected, int tolerance) {
    if (Close(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

world_render::HeadlessWorldView* ViewPixels::view = nullptr;

void ViewPixels::SetUpTestSuite() {
    std::string error;
    // The view is held as a raw pointer for the whole suite and deleted in TearDownTestSuite. If
    // it cannot be created, it stays null and SetUp fails every test.
    view = world_render::HeadlessWorldView::Create(&error).release();
    if (view == nullptr) std::fprintf(stderr, "no offscreen view: %s\n", error.c_str());
}

void ViewPixels::TearDownTestSuite() {
    delete view;
    view = nullptr;
}

void ViewPixels::SetUp() {
    ASSERT_NE(view, nullptr) << "an offscreen OpenGL context is needed (Mesa's EGL surfaceless platform)";
}

void ViewPixels::Show(const level_writer::Level& description) {
    // Replaces the previous level, then uploads the new one's world, pages and problem list to the
    // shared view.
    loaded = Load(description);
    view->Upload(loaded->prepared.world, loaded->prepared.pages, loaded->prepared.problems);
}

void ViewPixels::Draw(const world::Vec3& eye, const world::Vec3& target, const world_render::ViewState& state) {
    camera = *world_render::CameraLookingAt(eye, target, base::DegreesToRadians(60.0f));
    std::string error;
    ASSERT_TRUE(view->Draw(camera, kWidth, kHeight, state, &error)) << error;
    picture = view->Picture();
    // The picture must hold exactly one pixel per cell of kWidth x kHeight.
    ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
}

Colour ViewPixels::Pixel(int x, int y) const {
    // Pixels are row-major and packed as ARGB, so red is bits 16..23.
    const std::uint32_t argb = picture.pixels.at(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x));
    return Colour{static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                  static_cast<int>(argb & 0xFF)};
}

float ViewPixels::Column(float across, float depth) {
    // At unit depth, half the view spans tan 30° vertically and that times the aspect
    // horizontally. For example, across 300 at depth 1024: halfWidth is about 0.770,
    // 300/1024/0.770 is about 0.380, giving column (1.380)*100, about 138.
    const float halfWidth = std::tan(base::DegreesToRadians(30.0f)) * kWidth / kHeight;
    return (1.0f + across / depth / halfWidth) * 0.5f * kWidth;
}

float ViewPixels::Row(float down, float depth) {
    const float halfHeight = std::tan(base::DegreesToRadians(30.0f));
    // For example, down -512 at depth 1024: -0.5/0.577 is about -0.866, giving row (0.134)*75,
    // about 10, the top of the wall seen ahead.
    return (1.0f + down / depth / halfHeight) * 0.5f * kHeight;
}

std::pair<int, int> PixelOf(const world_render::ViewCamera& camera, const world::Vec3& p, int width, int height) {
    const world_render::Matrix4 m = world_render::ViewProjection(camera, width, height);
    // The matrix is column-major, with translation in m[12..14]. The clip coordinates are divided
    // by w, and y is flipped because picture rows run downward.
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return {static_cast<int>(std::floor((x / w * 0.5f + 0.5f) * width)),
            static_cast<int>(std::floor((0.5f - y / w * 0.5f) * height))};
}

}  // namespace view_test
