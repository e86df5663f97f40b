// --view and --thumbnail of levels a few KB long whose frames would each
// fill the picture hundreds of thousands of times, with faces or with
// sprites: the picture shows what fits in one frame's bound and one
// warning says it is drawn in part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fill_rate_level.h"
#include "hostile_levels.h"
#include "level_writer.h"
#include "overdraw_level.h"
#include "png_reader.h"
#include "tr4scope_program.h"

namespace {

// Bit shifts of the channels in 0xAARRGGBB.
constexpr int kRed = 16, kGreen = 8;

// Whether the channel at `shift` is over twice each of the other two.
bool Dominant(std::uint32_t pixel, int shift) {
    const int own = static_cast<int>(pixel >> shift & 0xFF);
    for (const int other : {0, 8, 16}) {
        if (other != shift && !(own > 2 * static_cast<int>(pixel >> other & 0xFF))) return false;
    }
    return true;
}

struct HeavyCase {
    const char* name;
    level_writer::Level (*level)();
    bool thumbnail;
    const char* facesInSight;
    int middle;  // the channel that shows in the middle of the picture
};

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class HeavyFrameCommand : public ::testing::TestWithParam<HeavyCase> {};

TEST_P(HeavyFrameCommand, DrawsWhatFitsAndSaysSoOnce) {
    const HeavyCase& c = GetParam();
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("heavy.tr4", level_writer::BuildLevelFile(c.level()));
    const std::string out = program.Path("heavy.png");
    const std::vector<std::string> args =
        c.thumbnail ? std::vector<std::string>{"--thumbnail", "-s", "128", level, out}
                    : std::vector<std::string>{"--view", level, "--level", "--out", out, "--size", "320x240"};
    const ProgramResult run = program.Run(args);
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Some thousands of the faces, a small share of them.
    const std::string told =
        "warning: The level is too heavy to draw in full from this camera: the picture shows the first ";
    const std::string ofAll = " of the " + std::string(c.facesInSight) + " faces in sight\n";
    EXPECT_EQ(Count(run.err, "too heavy"), 1u) << run.err;
    const std::size_t at = run.err.find(told);
    ASSERT_NE(at, std::string::npos) << run.err;
    const std::size_t number = at + told.size(), end = run.err.find(ofAll, number);
    ASSERT_NE(end, std::string::npos) << run.err;
    const long drawn = std::stol(run.err.substr(number, end - number));
    EXPECT_GT(drawn, 1000) << run.err;
    EXPECT_LT(drawn, std::stol(c.facesInSight) / 5) << run.err;

    const PngPicture picture = ReadPng(out);
    ASSERT_GT(picture.width, 0);
    const std::uint32_t middle = picture.At(picture.width / 2, picture.height / 2);
    EXPECT_TRUE(Dominant(middle, c.middle)) << std::hex << middle;
    if (c.thumbnail) {
        EXPECT_EQ(middle >> 24, 255u) << "drawn, not transparent";
    }
}

INSTANTIATE_TEST_SUITE_P(
    HostileLevels, HeavyFrameCommand,
    ::testing::Values(HeavyCase{"ViewOfOneRoom", [] { return overdraw_level::Build(1); }, false, "32767", kGreen},
                      HeavyCase{"ViewOfEightRooms", [] { return overdraw_level::Build(8); }, false, "262136", kGreen},
                      HeavyCase{"ThumbnailOfOneRoom", [] { return overdraw_level::Build(1); }, true, "32767", kGreen},
                      HeavyCase{"ThumbnailOfEightRooms", [] { return overdraw_level::Build(8); }, true, "262136",
                                kGreen},
                      HeavyCase{"ThumbnailOfTheFillRateMoveable", fill_rate_level::Build, true, "256000", kRed}),
    [](const ::testing::TestParamInfo<HeavyCase>& tried) { return std::string(tried.param.name); });

// Eight rooms of 32,767 sprites that each fill the picture (the world
// keeps 65,536): the rooms' floors are drawn, and then the sprites that fit.
TEST(HeavySpriteCommand, RoomsOfScreenFillingSpritesShowTheirFloorsAndWhatFitsOfTheSprites) {
    Tr4scopeProgram program;
    const level_writer::HostileLevel hostile = level_writer::SpriteFlood(8, 32767);
    const std::string level = program.WriteLevel("sprites.tr4", level_writer::BuildLevelFile(hostile.level));
    const std::string out = program.Path("sprites.png");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--view", level, "--level", "--out", out, "--size", "320x240"},
          std::vector<std::string>{"--thumbnail", "-s", "128", level, out}}) {
        SCOPED_TRACE(args[0]);
        const ProgramResult run = program.Run(args);
        ASSERT_TRUE(run.exited);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string told = "the picture shows the first 8 of the 8 faces and ";
        const std::string ofAll = " of the 65536 sprites in sight\n";
        EXPECT_EQ(Count(run.err, "too heavy"), 1u) << run.err;
        const std::size_t at = run.err.find(told);
        ASSERT_NE(at, std::string::npos) << run.err;
        const std::size_t number = at + told.size(), end = run.err.find(ofAll, number);
        ASSERT_NE(end, std::string::npos) << run.err;
        const long drawn = std::stol(run.err.substr(number, end - number));
        EXPECT_GT(drawn, 100) << run.err;
        EXPECT_LT(drawn, 65536 / 20) << run.err;

        // The sprites red over the picture, the near part of the white
        // floor in front of them.
        const PngPicture picture = ReadPng(out);
        int red = 0, white = 0;
        for (const std::uint32_t pixel : picture.pixels) {
            red += Dominant(pixel, kRed) ? 1 : 0;
            white += (pixel & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
        }
        EXPECT_GT(red, static_cast<int>(picture.pixels.size()) / 2);
        EXPECT_GT(white, static_cast<int>(picture.pixels.size()) / 50) << "the rooms' floors are drawn";
    }
}

}  // namespace
