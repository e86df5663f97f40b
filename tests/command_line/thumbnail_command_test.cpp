// tr4scope --thumbnail: a square picture on a transparent background, of
// the rooms or, without rooms, of the moveable with the most faces; bad
// arguments and files that show nothing leave the output as it was.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "level_writer.h"
#include "png_reader.h"
#include "sample_level.h"
#include "tr4scope_program.h"

namespace {

// Pixels are 32-bit ARGB, as the colour constants in these tests show, so alpha is the top byte.
std::uint32_t Alpha(std::uint32_t pixel) {
    return pixel >> 24;
}

// Reads the whole file as bytes so that the output can be compared exactly with what was written
// before a run.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ThumbnailCommand, IsASquareOfTheRoomsOnATransparentBackground) {
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("sample.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));
    const std::string out = program.Path("sample.png");
    const ProgramResult run = program.Run({"--thumbnail", level, out});
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // No -s was given, so a 256-pixel side is expected.
    const PngPicture picture = ReadPng(out);
    ASSERT_EQ(picture.width, 256);
    ASSERT_EQ(picture.height, 256);
    // The corners lie outside the drawn rooms and must be fully transparent.
    for (const auto& [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}})
        EXPECT_EQ(Alpha(picture.At(x, y)), 0u) << x << ", " << y;
    int opaque = 0, partial = 0;
    for (std::uint32_t pixel : picture.pixels) {
        opaque += Alpha(pixel) == 255 ? 1 : 0;
        partial += Alpha(pixel) > 0 && Alpha(pixel) < 255 ? 1 : 0;
    }
    // The rooms fill a good part of the middle, with smoothed edges.
    EXPECT_EQ(Alpha(picture.At(128, 128)), 255u);
    // More than an eighth of the 65536 pixels, that is over 8192, must be fully opaque.
    EXPECT_GT(opaque, 256 * 256 / 8);
    EXPECT_GT(partial, 0) << "edges are not smoothed";
}

// A horizontal square of half side `h` at height 0, drawn from above and
// from below, in `rows` strips: 2 * rows faces.
level_writer::Mesh FlatSquare(std::int16_t h, int rows, std::uint16_t texture) {
    level_writer::Mesh mesh;
    for (int row = 0; row <= rows; ++row) {
        // 2 * h * row is computed in int before dividing, so the strips end exactly on the edges:
        // with h 300 and rows 3, z runs -300, -100, 100, 300.
        const auto z = static_cast<std::int16_t>(-h + 2 * h * row / rows);
        // Each row adds its west vertex and then its east one, so row r holds vertices 2r and 2r +
        // 1.
        mesh.vertices.push_back({static_cast<std::int16_t>(-h), 0, z});
        mesh.vertices.push_back({h, 0, z});
    }
    // One normal per vertex, each of length 16384 along -y.
    mesh.normals.assign(mesh.vertices.size(), level_writer::MeshVertex{0, -16384, 0});
    for (int row = 0; row < rows; ++row) {
        // a and b are the west and east ends of row r, c and d the east and west ends of row r +
        // 1; the second rectangle lists the same corners in reverse order, so it faces the other
        // way.
        const auto a = static_cast<std::uint16_t>(2 * row), b = static_cast<std::uint16_t>(a + 1);
        const auto c = static_cast<std::uint16_t>(a + 3), d = static_cast<std::uint16_t>(a + 2);
        mesh.rectangles.push_back({{a, b, c, d}, texture, 0});
        mesh.rectangles.push_back({{d, c, b, a}, texture, 0});
    }
    return mesh;
}

level_writer::ObjectTexture Region(std::uint8_t x0, std::uint8_t x1) {
    level_writer::ObjectTexture texture;
    // The second and fourth value of each corner run from x0 to x1 across and from 8 to 120 down,
    // so a region stays inside one half of the page.
    texture.corners = {{{0, x0, 0, 8}, {0, x1, 0, 8}, {0, x1, 0, 120}, {0, x0, 0, 120}}};
    return texture;
}

// No rooms. Moveable 0 is a large red square of 2 faces, moveable 1 a
// smaller blue one of 6 faces.
level_writer::Level MoveablesWithoutRooms() {
    level_writer::Level level;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // The page's left half is red and its right half blue; each pixel is pushed as four
            // bytes, lowest byte first.
            const std::uint32_t argb = x < 128 ? 0xFFFF0000u : 0xFF0000FFu;
            for (int shift = 0; shift < 32; shift += 8) level.tex32.push_back(static_cast<std::uint8_t>(argb >> shift));
        }
    }
    // Region 0 lies in the red half and region 1 in the blue half.
    level.objectTextures = {Region(8, 120), Region(136, 248)};
    // Mesh 0 is 1600 units across with 2 faces on texture 0 (red); mesh 1 is 600 across with 3
    // strips, so 6 faces, on texture 1 (blue).
    level.meshes = {FlatSquare(800, 1, 0), FlatSquare(300, 3, 1)};
    constexpr std::uint16_t kNoAnimation = 0xFFFF;
    level.moveables = {{7, 1, 0, 0, 0, kNoAnimation}, {8, 1, 1, 0, 0, kNoAnimation}};
    return level;
}

TEST(ThumbnailCommand, ALevelWithoutRoomsShowsItsMoveableWithTheMostFaces) {
    Tr4scopeProgram program;
    const std::string level =
        program.WriteLevel("moveables.tr4", level_writer::BuildLevelFile(MoveablesWithoutRooms()));
    const std::string out = program.Path("moveables.png");
    // -s 128 is the smallest side the argument cases accept.
    const ProgramResult run = program.Run({"--thumbnail", "-s", "128", level, out});
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const PngPicture picture = ReadPng(out);
    ASSERT_EQ(picture.width, 128);
    ASSERT_EQ(picture.height, 128);
    EXPECT_EQ(Alpha(picture.At(0, 0)), 0u);
    int blue = 0, red = 0;
    for (std::uint32_t pixel : picture.pixels) {
        // Only fully opaque pixels count, so edges blended toward transparency do not sway the
        // colour counts.
        if (Alpha(pixel) != 255) continue;
        const std::uint32_t r = pixel >> 16 & 0xFF, b = pixel & 0xFF;
        blue += b > 64 && r < 16 ? 1 : 0;
        red += r > 64 && b < 16 ? 1 : 0;
    }
    // The 6-face blue moveable must win over the larger red one with 2 faces, so no opaque red may
    // show.
    EXPECT_GT(blue, 128 * 128 / 8) << "the blue moveable fills the picture";
    EXPECT_EQ(red, 0);
}

// A level whose only drawable thing is moveable 0, one red square face of
// half side 800 at height 0, one-sided: its first winding, or with
// `turnedOver` the opposite one.
level_writer::Level OneSidedSquare(bool turnedOver) {
    level_writer::Level level = MoveablesWithoutRooms();
    level_writer::Mesh mesh = FlatSquare(800, 1, 0);
    // FlatSquare(800, 1, 0) gives exactly two rectangles, one winding at index 0 and its reverse
    // at 1; erasing one leaves a single one-sided face.
    mesh.rectangles.erase(mesh.rectangles.begin() + (turnedOver ? 0 : 1));
    level.meshes = {mesh};
    // meshes now holds just this one mesh, so only the first moveable is kept.
    level.moveables.resize(1);
    return level;
}

// A thumbnail shows the level's face whichever way it turns: the one
// turned away from the starting camera is drawn from the other side.
TEST(ThumbnailCommand, ALoneOneSidedFaceShowsWhicheverWayItTurns) {
    Tr4scopeProgram program;
    // The level file is rewritten under the same name for each winding; the pictures get separate
    // names.
    for (const bool turnedOver : {false, true}) {
        SCOPED_TRACE(turnedOver ? "the face wound the other way" : "the face wound one way");
        const std::string level =
            program.WriteLevel("one-sided.tr4", level_writer::BuildLevelFile(OneSidedSquare(turnedOver)));
        const std::string out = program.Path(turnedOver ? "over.png" : "up.png");
        const ProgramResult run = program.Run({"--thumbnail", "-s", "128", level, out});
        ASSERT_TRUE(run.exited);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const PngPicture picture = ReadPng(out);
        ASSERT_EQ(picture.width, 128);
        int red = 0;
        for (std::uint32_t pixel : picture.pixels)
            red += Alpha(pixel) == 255 && (pixel >> 16 & 0xFF) > 64 && (pixel & 0xFF) < 16 ? 1 : 0;
        EXPECT_GT(red, 128 * 128 / 8) << "the face fills the picture";
        EXPECT_EQ(Alpha(picture.At(0, 0)), 0u);
    }
}

TEST(ThumbnailCommand, BadArgumentsAndLevelsThatShowNothingLeaveTheOutputAsItWas) {
    Tr4scopeProgram program;
    const std::string sample = program.WriteLevel("sample.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));
    const std::string notes = program.Path("notes.tr4");
    std::ofstream(notes) << "These are notes, not a level.\n";
    const std::string pipe = program.Path("pipe.tr4");
    // A FIFO, which a plain read-only open would wait on for a writer; the run must still end with
    // exit 1 naming the file.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A default Level has no rooms and no moveables.
    const std::string nothing = program.WriteLevel("nothing.tr4", level_writer::BuildLevelFile(level_writer::Level{}));
    level_writer::Level noMeshes;
    // The level has no meshes at all, so its one moveable has nothing to draw.
    noMeshes.moveables = {{0, 3, 0, 0, 0, 0}};
    const std::string meshless = program.WriteLevel("meshless.tr4", level_writer::BuildLevelFile(noMeshes));
    const std::string out = program.Path("out.png");
    // The output is reset to this text before every case, so any write, truncation or removal by
    // the program shows up.
    const std::string kept = "what was there before";

    // Argument errors are expected to exit 2 and files that cannot be read or drawn to exit 1;
    // mentions is text standard error must contain.
    const struct {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        const char* mentions;
    } cases[] = {
        {"side below 128", {"--thumbnail", "-s", "127", sample, out}, 2, "-s"},
        {"side above 1024", {"--thumbnail", "-s", "1025", sample, out}, 2, "-s"},
        {"side not a number", {"--thumbnail", "-s", "big", sample, out}, 2, "-s"},
        {"no output", {"--thumbnail", sample}, 2, "OUTPUT"},
        {"-s without --thumbnail", {"-s", "256", sample}, 2, "--thumbnail"},
        {"a text file", {"--thumbnail", notes, out}, 1, "not a .tr4 level"},
        {"a missing file", {"--thumbnail", program.Path("missing.tr4"), out}, 1, "missing.tr4"},
        {"a named pipe", {"--thumbnail", pipe, out}, 1, "pipe.tr4"},
        {"no rooms, no moveables", {"--thumbnail", nothing, out}, 1, "nothing to draw"},
        {"a moveable without meshes", {"--thumbnail", meshless, out}, 1, "nothing to draw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        { std::ofstream(out, std::ios::binary | std::ios::trunc) << kept; }
        const ProgramResult run = program.Run(c.args);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        EXPECT_EQ(FileText(out), kept);
    }

    // The level named as the output too: refused before anything is read.
    const std::string before = FileText(sample);
    // The same path as level and output must exit 2 and leave the level's bytes unchanged.
    const ProgramResult same = program.Run({"--thumbnail", sample, sample});
    EXPECT_EQ(same.exitCode, 2) << same.err;
    EXPECT_EQ(FileText(sample), before);
}

}  // namespace
