// tr4scope --view with --moveable or --static: one object alone, a
// moveable posed at a tick of one of its animations; an object, animation
// or tick outside the level exits with 2 naming the valid range.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "level_records.h"
#include "png_reader.h"
#include "sample_level.h"
#include "tr4scope_program.h"

namespace {

// The colour the tests take as background: DrawnPixels counts every other pixel as drawn, and the
// corners of a framed object must match it exactly.
constexpr std::uint32_t kBackground = 0xFF303030u;

// Counts the pixels that differ from kBackground, so a picture that is all background gives 0.
int DrawnPixels(const PngPicture& picture) {
    int drawn = 0;
    for (std::uint32_t pixel : picture.pixels) drawn += pixel != kBackground ? 1 : 0;
    return drawn;
}

// Each test gets its own program and the sample level written as "sample.tr4". `program` is
// declared before `level` because members are built in declaration order and `level` calls
// `program.WriteLevel`.
class ViewObjectCommand : public ::testing::Test {
protected:
    Tr4scopeProgram program;
    // Holds the written level's path. A test may point it at another file, as
    // AMoveableWithoutAnimationsTakesAnimation0Tick0Only does, and later Draw calls then view that
    // file.
    std::string level = program.WriteLevel("sample.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));

    // Views the level at a fixed 96x96 size, with the object flags after the fixed ones, and
    // expects exit 0 and an empty stderr. The checks are EXPECT, not ASSERT, so the picture is
    // still read after a failed run.
    PngPicture Draw(std::vector<std::string> object, const std::string& name) {
        std::vector<std::string> args{"--view", level, "--out", program.Path(name), "--size", "96x96"};
        args.insert(args.end(), object.begin(), object.end());
        const ProgramResult run = program.Run(args);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return ReadPng(program.Path(name));
    }
};

// Framed as a level is: the object in the middle, background at the corners.
TEST_F(ViewObjectCommand, DrawsOneObjectAloneFramed) {
    // Static 4 is the highest valid static index, by the range message in
    // OutOfRangeExitsWith2NamingTheRange.
    const std::vector<std::vector<std::string>> objects{
        {"--moveable", "0"}, {"--moveable", "1"}, {"--static", "0"}, {"--static", "4"}};
    for (const std::vector<std::string>& object : objects) {
        SCOPED_TRACE(object[0] + " " + object[1]);
        const PngPicture picture = Draw(object, "object.png");
        ASSERT_EQ(picture.width, 96);
        // More than 96 * 96 / 20 = 460 pixels, about 5% of the picture, must be drawn.
        EXPECT_GT(DrawnPixels(picture), 96 * 96 / 20);
        // These are the four extreme pixels of a 96x96 picture.
        for (const auto& [x, y] : {std::pair{0, 0}, {95, 0}, {0, 95}, {95, 95}})
            EXPECT_EQ(picture.At(x, y), kBackground) << x << ", " << y;
    }
}

// The figure at rest and waving, the same picture for animation 0 tick 0
// as without either; ticks of one animation differ.
TEST_F(ViewObjectCommand, PosesTheMoveableAtTheTickOfTheAnimation) {
    const PngPicture plain = Draw({"--moveable", "0"}, "plain.png");
    const PngPicture rest = Draw({"--moveable", "0", "--animation", "0", "--tick", "0"}, "rest.png");
    // Animation 0 tick 0 is what the view takes when neither flag is given, so the two pictures
    // match pixel for pixel.
    EXPECT_EQ(plain.pixels, rest.pixels);
    const std::string wave = std::to_string(sample_level::kFigureWave);
    const PngPicture waving = Draw({"--moveable", "0", "--animation", wave, "--tick", "15"}, "waving.png");
    const PngPicture lowered = Draw({"--moveable", "0", "--animation", wave, "--tick", "0"}, "lowered.png");
    // Two ticks of the wave must pose the figure differently, and the waving pose must differ from
    // the rest pose.
    EXPECT_NE(waving.pixels, lowered.pixels);
    EXPECT_NE(waving.pixels, rest.pixels);
}

// For negative indices only the range part of the message is checked, not its start.
TEST_F(ViewObjectCommand, OutOfRangeExitsWith2NamingTheRange) {
    const struct {
        std::vector<std::string> object;
        const char* says;
    } cases[] = {
        {{"--moveable", "4"}, "--moveable 4 is out of range: valid indices are 0 to 3"},
        {{"--moveable", "-1"}, "valid indices are 0 to 3"},
        {{"--static", "5"}, "--static 5 is out of range: valid indices are 0 to 4"},
        {{"--moveable", "0", "--animation", "3"}, "--animation 3 is out of range: moveable 0 has animations 0 to 2"},
        {{"--moveable", "0", "--animation", "-1"}, "moveable 0 has animations 0 to 2"},
        {{"--moveable", "0", "--animation", "1", "--tick", "25"},
         "--tick 25 is out of range: animation 1 of moveable 0 has ticks 0 to 24"},
        {{"--moveable", "0", "--animation", "2", "--tick", "-1"}, "animation 2 of moveable 0 has ticks 0 to 30"},
        {{"--moveable", "1", "--tick", "1"}, "--tick 1 is out of range: animation 0 of moveable 1 has ticks 0 only"},
    };
    // No --size is given, since the range check comes first. The same output path serves every
    // case, so a file written by any earlier case would also fail the check for each later one.
    for (const auto& c : cases) {
        std::vector<std::string> args{"--view", level, "--out", program.Path("never.png")};
        args.insert(args.end(), c.object.begin(), c.object.end());
        const ProgramResult run = program.Run(args);
        // ASSERT ends the test if the program did not exit normally, because exitCode and err mean
        // nothing then.
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(program.Path("never.png"))) << c.says;
    }
}

// A moveable whose animation field is 0xFFFF has none: animation 0 and
// tick 0 show its resting pose, nothing else is taken.
TEST_F(ViewObjectCommand, AMoveableWithoutAnimationsTakesAnimation0Tick0Only) {
    // The sample level is copied, its signboard set to have no animations, and written to a file
    // of its own; `level` now points there for both runs below.
    level_writer::Level sample = BuildSampleLevel();
    sample.moveables[sample_level::kSignboard].animation = level_writer::kNoAnimation;
    level = program.WriteLevel("still.tr4", level_writer::BuildLevelFile(sample));
    const std::string board = std::to_string(sample_level::kSignboard);
    // Animation 0 tick 0 must still be accepted and draw something.
    EXPECT_GT(DrawnPixels(Draw({"--moveable", board, "--animation", "0", "--tick", "0"}, "board.png")), 0);
    const ProgramResult run =
        program.Run({"--view", level, "--out", program.Path("never.png"), "--moveable", board, "--animation", "1"});
    EXPECT_EQ(run.exitCode, 2);
    // The expected message names moveable 2, so this check holds only while kSignboard is 2.
    EXPECT_NE(run.err.find("moveable 2 has no animations, only its resting pose: 0 only"), std::string::npos)
        << run.err;
}

}  // namespace
