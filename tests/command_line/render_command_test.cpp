// tr4scope --render: the picture of a level whose geometry is known, its
// key pixels, the 16-bit path, the camera values and the exit codes.
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_writer.h"
#include "png_reader.h"
#include "sample_level.h"
#include "tr4scope_program.h"

namespace {

// Colours use the 0xAARRGGBB layout that ReadPng yields, so probes compare them directly with
// decoded pixels.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kYellow = 0xFFFFFF00u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// One page, left half and right half of different colours, and different
// colours again in the 16-bit set, so the picture tells which set was used.
void AddPages(level_writer::Level& level) {
    // The page is 256 x 256, so the 32-bit set gets 262144 bytes and the 16-bit set 131072.
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const std::uint32_t argb = x < 128 ? kRed : kBlue;
            // Bytes go in lowest first: kRed 0xFFFF0000 is stored as 00 00 FF FF.
            for (int shift = 0; shift < 32; shift += 8) {
                level.tex32.push_back(static_cast<std::uint8_t>(argb >> shift));
            }
            const std::uint16_t word = x < 128 ? 0x03E0 : 0x7FE0;  // X1R5G5B5 green, yellow
            // The 16-bit word is also stored low byte first.
            level.tex16.push_back(static_cast<std::uint8_t>(word));
            level.tex16.push_back(static_cast<std::uint8_t>(word >> 8));
        }
    }
}

// Builds a texture over the rectangle x0..x1, y0..y1 of page 0.
level_writer::ObjectTexture Region(int x0, int y0, int x1, int y1) {
    level_writer::ObjectTexture texture;
    const auto c = [](int v) { return static_cast<std::uint8_t>(v); };
    // Each corner puts its x and y in the second and fourth bytes. The corners run (x0,y0),
    // (x1,y0), (x1,y1), (x0,y1), matching the order of the square's vertices.
    texture.corners = {{{0, c(x0), 0, c(y0)}, {0, c(x1), 0, c(y0)}, {0, c(x1), 0, c(y1)}, {0, c(x0), 0, c(y1)}}};
    return texture;
}

// A square facing the camera, half side `h` level units, corners running
// clockwise on screen: level x grows to the screen's left and level y
// downwards.
level_writer::Mesh FacingSquare(std::int16_t h, std::uint16_t texture) {
    level_writer::Mesh mesh;
    // With +h to the screen's left and -h upwards, (h, m) is the top-left corner.
    const std::int16_t m = static_cast<std::int16_t>(-h);
    mesh.vertices = {{h, m, 0}, {m, m, 0}, {m, h, 0}, {h, h, 0}};  // top-left, top-right, bottom-right, bottom-left
    mesh.normals = {{0, 0, 16384}, {0, 0, 16384}, {0, 0, 16384}, {0, 0, 16384}};
    // One quad over vertices 0 to 3, textured with the given index.
    mesh.rectangles = {{{0, 1, 2, 3}, texture, 0}};
    return mesh;
}

// Moveable 0: a red square of half side 100 at the origin and a blue one of
// half side 40 hanging 200 units to the screen's right. Static mesh 0: the
// red square alone.
level_writer::Level KnownLevel() {
    level_writer::Level level;
    AddPages(level);
    // Both regions keep an 8-pixel margin inside their half of the page: 8..120 lies within x <
    // 128 and 136..248 within x >= 128. Sampling therefore never mixes the two colours.
    level.objectTextures = {Region(8, 8, 120, 120), Region(136, 8, 248, 120)};
    level.meshes = {FacingSquare(100, 0), FacingSquare(40, 1)};
    // Moveable 0 draws both meshes, red first and blue second.
    level.moveables = {{1, 2, 0, 0, 0, 0}};
    // The -200 is the offset that hangs the blue square 200 units to the screen's right, since
    // level x grows leftwards. The negative value is stored through its unsigned cast.
    level.meshTrees = {0, static_cast<std::uint32_t>(-200), 0, 0};
    // A default-built static mesh; the StaticMeshAlone case shows that it draws only the red
    // square.
    level.staticMeshes = {level_writer::StaticMesh{}};
    return level;
}

// One pixel to check: its place in the picture and the colour expected there.
struct Probe {
    int x, y;
    std::uint32_t colour;
};

// The projection is 45 degrees high with aspect 1 on a 321 x 385 panel and
// the eye 700 units away: one device unit at the origin plane is
// 321 / (2 * 700 * tan(pi / 8)) = 0.5535 pixels across and 0.6639 down.
// At zoom 6 the red square spans x 127..193, y 153..232; the blue one
// x 213..240, y 179..206.
struct PictureCase {
    // The name becomes the test's name; args follow the fixed --render, level and --out arguments.
    const char* name;
    std::vector<std::string> args;
    std::vector<Probe> probes;
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const PictureCase& pictureCase, std::ostream* os) {
    *os << pictureCase.name;
}

// Compares only red, green and blue, ignoring alpha, and allows each channel to differ by 8 to
// absorb filtering and rounding. For example, 0xFFF80305 is near kRed: the differences are 7, 3
// and 5.
bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) {
            return false;
        }
    }
    return true;
}

// Four probes two pixels in from each corner of the 321 x 385 panel, which must stay white in
// every case.
const std::vector<Probe> kBackground{{2, 2, kWhite}, {318, 2, kWhite}, {2, 382, kWhite}, {318, 382, kWhite}};

// Takes the list by value and appends the corner probes, so every case also checks the background.
std::vector<Probe> With(std::vector<Probe> probes) {
    probes.insert(probes.end(), kBackground.begin(), kBackground.end());
    return probes;
}

class RenderCommand : public ::testing::TestWithParam<PictureCase> {};

// The run must exit normally with code 0 and write nothing to stderr before the picture is read.
// The picture is always 321 x 385, and its centre pixel is (160, 192).
TEST_P(RenderCommand, KeyPixels) {
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("known.tr4", level_writer::BuildLevelFile(KnownLevel()));
    const std::string out = program.Path("picture.png");
    std::vector<std::string> args{"--render", level, "--out", out};
    // For example, "--render known.tr4 --out picture.png --moveable 0".
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ProgramResult run = program.Run(args);
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const PngPicture picture = ReadPng(out);
    ASSERT_EQ(picture.width, 321);
    ASSERT_EQ(picture.height, 385);
    for (const Probe& probe : GetParam().probes) {
        const std::uint32_t seen = picture.At(probe.x, probe.y);
        // std::hex stays set on the stream, so the expected colour prints in hex too.
        EXPECT_TRUE(Near(seen, probe.colour))
            << "at (" << probe.x << ", " << probe.y << ") seen " << std::hex << seen << ", expected " << probe.colour;
    }
}

// At the default camera the probes match the zoom-6 spans. (205, 192) falls in the gap between
// red's 193 and blue's 213. (227, 172) lies just above blue's top at 179. The other white probes
// sit just outside red's edges.
INSTANTIATE_TEST_SUITE_P(
    KnownLevel, RenderCommand,
    ::testing::Values(PictureCase{"MoveableAtTheDefaultCamera",
                                  {"--moveable", "0"},
                                  With({{160, 192, kRed},
                                        {130, 156, kRed},
                                        {190, 229, kRed},
                                        {227, 192, kBlue},
                                        {205, 192, kWhite},
                                        {245, 192, kWhite},
                                        {227, 172, kWhite},
                                        {160, 140, kWhite},
                                        {160, 245, kWhite},
                                        {120, 192, kWhite}})},
                      PictureCase{"SixteenBitPages",
                                  {"--moveable", "0", "--16bit"},
                                  With({{160, 192, kGreen}, {227, 192, kYellow}, {205, 192, kWhite}})},
                      PictureCase{"StaticMeshAlone", {"--static", "0"}, With({{160, 192, kRed}, {227, 192, kWhite}})},
                      PictureCase{"PanMovesLeft",
                                  {"--moveable", "0", "--camera", "0,0,6,50.9,0"},
                                  With({{105, 192, kRed}, {180, 192, kWhite}, {199, 192, kBlue}, {220, 192, kWhite}})},
                      PictureCase{"PanYMovesUp",
                                  {"--moveable", "0", "--camera", "0,0,6,0,40"},
                                  With({{160, 192 - 27, kRed}, {160, 226, kWhite}})},
                      PictureCase{"ZoomScalesSizeAndOffset",
                                  {"--moveable", "0", "--camera", "0,0,3.7,0,0"},
                                  With({{160, 192, kRed}, {140, 192, kWhite}, {194, 192, kBlue}, {227, 192, kWhite}})},
                      PictureCase{"TurnedAwayFacesAreCulled",
                                  {"--moveable", "0", "--camera", "3,0,6,0,0"},
                                  With({{160, 192, kWhite}, {227, 192, kWhite}, {93, 192, kWhite}})},
                      PictureCase{"ZoomBelowOneShrinksToNothing",
                                  {"--static", "0", "--camera", "0,0,0.999,0,0"},
                                  With({{160, 192, kWhite}, {161, 193, kWhite}})}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The level has one moveable and one static mesh, so the valid range is 0 to 0. A negative index
// gets the same range message and exit code 2 as one that is too large.
TEST(RenderCommandErrors, IndexOutOfRangeNamesTheValidRange) {
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("known.tr4", level_writer::BuildLevelFile(KnownLevel()));
    const std::string out = program.Path("picture.png");
    const struct {
        std::vector<std::string> select;
        const char* message;
    } cases[] = {
        {{"--moveable", "1"}, "--moveable 1 is out of range: valid indices are 0 to 0"},
        {{"--moveable", "-1"}, "--moveable -1 is out of range: valid indices are 0 to 0"},
        {{"--static", "7"}, "--static 7 is out of range: valid indices are 0 to 0"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--render", level, "--out", out};
        args.insert(args.end(), c.select.begin(), c.select.end());
        const ProgramResult run = program.Run(args);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }

    // With no static meshes there is no range to name, so the message changes instead of reading
    // "0 to -1".
    const std::string empty = program.WriteLevel("empty.tr4", level_writer::BuildLevelFile({}));
    const ProgramResult none = program.Run({"--render", empty, "--static", "0", "--out", out});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("the level has no static meshes"), std::string::npos) << none.err;
}

// Failing to read the level or to write the picture exits 1, unlike the usage errors above, which
// exit 2.
TEST(RenderCommandErrors, UnopenableLevelOrUnwritablePictureExit1) {
    Tr4scopeProgram program;
    const ProgramResult missing =
        program.Run({"--render", program.Path("missing.tr4"), "--moveable", "0", "--out", program.Path("p.png")});
    ASSERT_TRUE(missing.exited);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Cannot open"), std::string::npos) << missing.err;

    const std::string level = program.WriteLevel("known.tr4", level_writer::BuildLevelFile(KnownLevel()));
    const ProgramResult unwritable =
        program.Run({"--render", level, "--moveable", "0", "--out", program.Path("no/such/dir/p.png")});
    ASSERT_TRUE(unwritable.exited);
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot make"), std::string::npos) << unwritable.err;
}

TEST(RenderCommandSample, EveryObjectOfTheSampleLevelDrawsOnAWhiteBackground) {
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("sample.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));
    // Each call overwrites the same picture.png. The run must succeed, and more than 1% of the
    // pixels must be non-white: for 321 x 385 that is more than 1235.
    const auto check = [&](const std::string& option, int index, bool sixteenBit) {
        const std::string out = program.Path("picture.png");
        std::vector<std::string> args{"--render", level, option, std::to_string(index), "--out", out};
        if (sixteenBit) {
            args.push_back("--16bit");
        }
        const ProgramResult run = program.Run(args);
        ASSERT_EQ(run.exitCode, 0) << option << ' ' << index << run.err;
        const PngPicture picture = ReadPng(out);
        int drawn = 0;
        for (std::uint32_t pixel : picture.pixels) {
            // Alpha is masked off, so only the colour decides whether a pixel counts as drawn.
            drawn += (pixel & 0xFFFFFF) != 0xFFFFFF;
        }
        // Each object shows (the head alone is the smallest), and the panel's
        // corners stay white.
        EXPECT_GT(drawn, static_cast<int>(picture.pixels.size() / 100)) << option << ' ' << index;
        // These corner checks are exact, alpha included, unlike the Near probes.
        EXPECT_EQ(picture.At(0, 0), kWhite) << option << ' ' << index;
        EXPECT_EQ(picture.At(320, 384), kWhite) << option << ' ' << index;
    };
    for (int i = 0; i < sample_level::kMoveables; ++i) {
        // Odd moveables and even static meshes use the 16-bit pages, so each kind of object is
        // drawn from both page sets.
        check("--moveable", i, i % 2 == 1);
    }
    for (int j = 0; j < sample_level::kStaticMeshes; ++j) {
        check("--static", j, j % 2 == 0);
    }
}

}  // namespace
