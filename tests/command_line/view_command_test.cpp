// tr4scope --view: the camera convention seen in a written room, the
// default framing of the sample level, the 16-bit pages and the exit codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "level_records.h"
#include "png_reader.h"
#include "sample_level.h"
#include "tr4scope_program.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u, kYellow = 0xFFFFFF00u;
constexpr std::uint32_t kBackground = 0xFF303030u;

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 3) return false;
    }
    return true;
}

// A page whose left half is red and right half blue (green and yellow in
// the 16-bit set), and a room with one face: the upper half of a north
// wall at z 2048 (y from -1024 to -512), facing south, its texture's left
// edge on its west side.
level_writer::Level WallLevel() {
    level_writer::Level level;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const std::uint32_t argb = x < 128 ? kRed : kBlue;
            for (int shift = 0; shift < 32; shift += 8) level.tex32.push_back(static_cast<std::uint8_t>(argb >> shift));
            const std::uint16_t word = x < 128 ? 0x83E0 : 0xFFE0;  // A1R5G5B5 green, yellow
            level.tex16.push_back(static_cast<std::uint8_t>(word));
            level.tex16.push_back(static_cast<std::uint8_t>(word >> 8));
        }
    }
    level_writer::ObjectTexture whole;
    whole.corners = {level_writer::TexCorner{0, 0, 0, 0}, {0, 255, 0, 0}, {0, 255, 0, 255}, {0, 0, 0, 255}};
    level.objectTextures = {whole};
    level_writer::RoomGeometry room;
    room.yTop = -1024;
    room.numXSectors = room.numZSectors = 2;
    // Clockwise seen from the south: top left, top right, bottom right, bottom left.
    for (const level_writer::MeshVertex& corner :
         {level_writer::MeshVertex{0, -1024, 2048}, {2048, -1024, 2048}, {2048, -512, 2048}, {0, -512, 2048}}) {
        level_writer::RoomVertex v;
        v.x = corner.x;
        v.y = corner.y;
        v.z = corner.z;
        room.vertices.push_back(v);
    }
    room.rectangles = {{{0, 1, 2, 3}, 0}};
    level.rooms = {level_writer::MakeRoom(room)};
    return level;
}

// Looking north (+z) from the room's middle at the height of the wall's
// lower edge: the wall fills the picture's upper half, west (red) on the
// left; the lower half is background.
TEST(ViewCommand, LooksAlongPlusZWithPlusXOnTheRightAndMinusYUp) {
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("wall.tr4", level_writer::BuildLevelFile(WallLevel()));
    const std::string out = program.Path("wall.png");
    for (bool sixteenBit : {false, true}) {
        std::vector<std::string> args{"--view",        level,   "--level", "--out",          out,
                                      "--size",        "64x48", "--eye",   "1024,-512,1024", "--target",
                                      "1024,-512,2048"};
        if (sixteenBit) args.push_back("--16bit");
        const ProgramResult run = program.Run(args);
        ASSERT_TRUE(run.exited);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const PngPicture picture = ReadPng(out);
        ASSERT_EQ(picture.width, 64);
        ASSERT_EQ(picture.height, 48);
        EXPECT_TRUE(Near(picture.At(16, 12), sixteenBit ? kGreen : kRed)) << std::hex << picture.At(16, 12);
        EXPECT_TRUE(Near(picture.At(48, 12), sixteenBit ? kYellow : kBlue)) << std::hex << picture.At(48, 12);
        EXPECT_TRUE(Near(picture.At(16, 36), kBackground)) << std::hex << picture.At(16, 36);
        EXPECT_TRUE(Near(picture.At(48, 36), kBackground)) << std::hex << picture.At(48, 36);
    }
}

// Without a camera the whole level is framed: 1024 x 768, the level in the
// middle, background around it.
TEST(ViewCommand, DefaultFramesTheWholeSampleLevel) {
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("sample.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));
    const std::string out = program.Path("sample.png");
    const ProgramResult run = program.Run({"--view", level, "--level", "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const PngPicture picture = ReadPng(out);
    ASSERT_EQ(picture.width, 1024);
    ASSERT_EQ(picture.height, 768);
    int drawn = 0;
    for (std::uint32_t pixel : picture.pixels) drawn += Near(pixel, kBackground) ? 0 : 1;
    EXPECT_GT(drawn, static_cast<int>(picture.pixels.size() / 8));
    EXPECT_FALSE(Near(picture.At(512, 384), kBackground));
    for (const auto& [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 767}, {1023, 767}})
        EXPECT_TRUE(Near(picture.At(x, y), kBackground)) << x << ", " << y;
}

TEST(ViewCommand, UnopenableLevelOrUnwritablePictureExit1) {
    Tr4scopeProgram program;
    const ProgramResult missing =
        program.Run({"--view", program.Path("missing.tr4"), "--level", "--out", program.Path("p.png")});
    ASSERT_TRUE(missing.exited);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Cannot open"), std::string::npos) << missing.err;

    const std::string level = program.WriteLevel("wall.tr4", level_writer::BuildLevelFile(WallLevel()));
    const ProgramResult unwritable =
        program.Run({"--view", level, "--level", "--out", program.Path("no/such/dir/p.png"), "--size", "8x8"});
    ASSERT_TRUE(unwritable.exited);
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot make"), std::string::npos) << unwritable.err;
}

#ifndef __SANITIZE_ADDRESS__
// Memory that runs out while the picture is made is the picture's fault,
// not the level's. Address space from too little for the frame buffers up
// to enough for the picture: every run that fails names the picture, and
// at least one runs out after the level is read. (Under the address
// sanitizer a limit of address space stops everything.)
TEST(ViewCommand, MemoryRunningOutForThePictureBlamesThePicture) {
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("sample.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));
    bool pictureRanOut = false;
    for (long long mebibytes = 1000; mebibytes <= 1600; mebibytes += 200) {
        RunOptions options;
        options.addressSpaceLimit = mebibytes << 20;
        const ProgramResult run =
            program.Run({"--view", level, "--level", "--size", "8192x8192", "--out", program.Path("p.png")}, options);
        ASSERT_TRUE(run.exited) << mebibytes << " MiB: signal " << run.signal;
        if (run.exitCode == 0) continue;
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("cannot make \"" + program.Path("p.png") + "\""), std::string::npos)
            << mebibytes << " MiB: " << run.err;
        EXPECT_EQ(run.err.find("claims more memory"), std::string::npos) << mebibytes << " MiB: " << run.err;
        pictureRanOut |=
            run.err.find("a picture of 8192 x 8192 pixels is too large for the memory there is") != std::string::npos;
    }
    EXPECT_TRUE(pictureRanOut) << "no limit let the level be read and the picture run out of memory";
}
#endif

}  // namespace
