/*
 * Tests for command_line::ParseCommandLine. Each test drives it through Parse, which adds the
 * program name as argv[0] and captures whatever the parser writes to its output and error streams.
 * Successful cases check the chosen RunMode and the fields of CommandLine that the mode fills,
 * including the defaults left when options are absent. Help and version must stop the run with
 * exit code 0 and text on the output stream. Bad input must stop with kExitBadArguments, leave the
 * output stream empty, and name the mistake on the error stream.
 */
#include "app/command_line/command_line_options.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Holds one parse result together with the text that was written to each stream, so a test can
// check both the values and where any message went.
struct ParseRun {
    command_line::ParsedCommandLine parsed;
    std::string out;
    std::string err;
};

// Takes args by value so it can put the program name in front without touching the caller's
// vector. Parse({}) therefore passes argc 1 with only that name.
ParseRun Parse(std::vector<std::string> args) {
    // The insert must come before the c_str pointers are collected, because inserting afterwards
    // could move the strings and leave argv pointing at freed buffers. The pointers stay valid
    // until ParseCommandLine returns because args is not changed again.
    args.insert(args.begin(), "tr4scope");
    std::vector<const char*> argv;
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    ParseRun run;
    // argc counts the program name, so {"--info", "x"} is passed as argc 3.
    run.parsed = command_line::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// With no arguments, or with a single bare name, the parser picks the interactive Viewer mode.
// Flags such as --info, --render and --thumbnail switch to their own modes and take the level from
// the next argument.
TEST(ParseCommandLine, ChoosesTheModeAndItsValues) {
    ParseRun none = Parse({});
    ASSERT_TRUE(none.parsed.run);
    EXPECT_EQ(none.parsed.commandLine.mode, command_line::RunMode::Viewer);
    EXPECT_TRUE(none.parsed.commandLine.file.empty());

    ParseRun file = Parse({"level.tr4"});
    ASSERT_TRUE(file.parsed.run);
    EXPECT_EQ(file.parsed.commandLine.mode, command_line::RunMode::Viewer);
    EXPECT_EQ(file.parsed.commandLine.file, "level.tr4");

    ParseRun info = Parse({"--info", "level.tr4"});
    ASSERT_TRUE(info.parsed.run);
    EXPECT_EQ(info.parsed.commandLine.mode, command_line::RunMode::Info);
    EXPECT_EQ(info.parsed.commandLine.file, "level.tr4");

    ParseRun render =
        Parse({"--render", "l.tr4", "--static", "3", "--out", "p.png", "--camera", "1200,-1.5,4.8,-24,0", "--16bit"});
    ASSERT_TRUE(render.parsed.run) << render.err;
    const command_line::CommandLine& c = render.parsed.commandLine;
    EXPECT_EQ(c.mode, command_line::RunMode::Render);
    EXPECT_EQ(c.file, "l.tr4");
    EXPECT_EQ(c.objectKind, command_line::ObjectKind::StaticMesh);
    EXPECT_EQ(c.objectIndex, 3);
    EXPECT_EQ(c.outPath, "p.png");
    EXPECT_TRUE(c.sixteenBit);
    // The five --camera values end up in integer fields with the fraction dropped toward zero.
    // Here -1.5 becomes rotX -1 and 4.8 becomes zoom 4.
    EXPECT_EQ(c.camera.rotY, 1200);
    EXPECT_EQ(c.camera.rotX, -1);
    EXPECT_EQ(c.camera.zoom, 4);
    EXPECT_EQ(c.camera.panX, -24);

    // Without --camera the camera keeps zoom 6 and rotY 0. Without --16bit, sixteenBit stays
    // false.
    ParseRun defaults = Parse({"--render", "l.tr4", "--moveable", "0", "--out", "p.png"});
    ASSERT_TRUE(defaults.parsed.run);
    EXPECT_EQ(defaults.parsed.commandLine.objectKind, command_line::ObjectKind::Moveable);
    EXPECT_FALSE(defaults.parsed.commandLine.sixteenBit);
    EXPECT_EQ(defaults.parsed.commandLine.camera.zoom, 6);
    EXPECT_EQ(defaults.parsed.commandLine.camera.rotY, 0);

    ParseRun thumbnail = Parse({"--thumbnail", "in.tr4", "-s", "1024", "out.png"});
    ASSERT_TRUE(thumbnail.parsed.run) << thumbnail.err;
    EXPECT_EQ(thumbnail.parsed.commandLine.mode, command_line::RunMode::Thumbnail);
    EXPECT_EQ(thumbnail.parsed.commandLine.file, "in.tr4");
    EXPECT_EQ(thumbnail.parsed.commandLine.outPath, "out.png");
    EXPECT_EQ(thumbnail.parsed.commandLine.thumbnailSide, 1024);
    EXPECT_EQ(Parse({"--thumbnail", "in.tr4", "out.png"}).parsed.commandLine.thumbnailSide, 256);

    // A negative index is a value to check against the level, not an option.
    ParseRun negative = Parse({"--render", "l.tr4", "--moveable", "-1", "--out", "p.png"});
    ASSERT_TRUE(negative.parsed.run) << negative.err;
    EXPECT_EQ(negative.parsed.commandLine.objectIndex, -1);
}

// --view with --level draws the whole level. Without --size, --fov, --eye or --target, the picture
// is 1024 by 768 with a 60 degree field of view and no camera placement.
TEST(ParseCommandLine, ViewTakesTheLevelThePictureAndTheCamera) {
    ParseRun defaults = Parse({"--view", "l.tr4", "--level", "--out", "p.png"});
    ASSERT_TRUE(defaults.parsed.run) << defaults.err;
    const command_line::CommandLine& d = defaults.parsed.commandLine;
    EXPECT_EQ(d.mode, command_line::RunMode::View);
    EXPECT_EQ(d.file, "l.tr4");
    EXPECT_EQ(d.outPath, "p.png");
    EXPECT_EQ(d.view.size.width, 1024);
    EXPECT_EQ(d.view.size.height, 768);
    EXPECT_FLOAT_EQ(d.view.fovDegrees, 60.0f);
    EXPECT_FALSE(d.view.placement);
    EXPECT_FALSE(d.sixteenBit);

    // The --eye and --target numbers accept signs and exponents, so 3e3 is read as 3000.0f.
    ParseRun all = Parse({"--view", "l.tr4", "--level", "--out", "p.png", "--size", "320x200", "--eye", "1,-2.5,3e3",
                          "--target", "-4,5,6", "--fov", "72.5", "--16bit"});
    ASSERT_TRUE(all.parsed.run) << all.err;
    const command_line::CommandLine& a = all.parsed.commandLine;
    EXPECT_EQ(a.view.size.width, 320);
    EXPECT_EQ(a.view.size.height, 200);
    // placement is only set when both --eye and --target are given, so the test asserts it before
    // dereferencing.
    ASSERT_TRUE(a.view.placement);
    EXPECT_EQ(a.view.placement->eye, (std::array<float, 3>{1.0f, -2.5f, 3000.0f}));
    EXPECT_EQ(a.view.placement->target, (std::array<float, 3>{-4.0f, 5.0f, 6.0f}));
    EXPECT_FLOAT_EQ(a.view.fovDegrees, 72.5f);
    EXPECT_TRUE(a.sixteenBit);
}

// --pick takes --view's picture options and the pixel inside that picture.
TEST(ParseCommandLine, PickTakesThePixelAndThePictureItLiesIn) {
    // --pick shares the picture options of --view, and --at gives the pixel to test inside that
    // picture.
    ParseRun run = Parse({"--pick", "l.tr4", "--level", "--at", "319,199", "--size", "320x200", "--eye", "1,2,3",
                          "--target", "4,5,6", "--fov", "45"});
    ASSERT_TRUE(run.parsed.run) << run.err;
    const command_line::CommandLine& c = run.parsed.commandLine;
    EXPECT_EQ(c.mode, command_line::RunMode::Pick);
    EXPECT_EQ(c.file, "l.tr4");
    // 319,199 is the last pixel of a 320 by 200 picture, so --at is zero-based. The bad cases
    // below reject 1024,0 for the default 1024 by 768 picture.
    EXPECT_EQ(c.pick.x, 319);
    EXPECT_EQ(c.pick.y, 199);
    EXPECT_EQ(c.view.size.width, 320);
    ASSERT_TRUE(c.view.placement);
    EXPECT_EQ(c.view.placement->target, (std::array<float, 3>{4.0f, 5.0f, 6.0f}));
    EXPECT_FLOAT_EQ(c.view.fovDegrees, 45.0f);
}

// --moveable or --static draws one object instead of the whole level, which leaves wholeLevel
// false.
TEST(ParseCommandLine, ViewTakesOneObjectAloneAndItsPose) {
    ParseRun moveable =
        Parse({"--view", "l.tr4", "--moveable", "3", "--animation", "2", "--tick", "17", "--out", "p.png"});
    ASSERT_TRUE(moveable.parsed.run) << moveable.err;
    const command_line::CommandLine& m = moveable.parsed.commandLine;
    EXPECT_EQ(m.mode, command_line::RunMode::View);
    EXPECT_FALSE(m.view.wholeLevel);
    EXPECT_EQ(m.objectKind, command_line::ObjectKind::Moveable);
    EXPECT_EQ(m.objectIndex, 3);
    EXPECT_EQ(m.view.animation, 2);
    EXPECT_EQ(m.view.tick, 17);

    // --animation and --tick are only checked alongside --moveable. For a static mesh both stay 0.
    ParseRun still = Parse({"--view", "l.tr4", "--static", "4", "--out", "p.png", "--size", "64x48"});
    ASSERT_TRUE(still.parsed.run) << still.err;
    const command_line::CommandLine& s = still.parsed.commandLine;
    EXPECT_FALSE(s.view.wholeLevel);
    EXPECT_EQ(s.objectKind, command_line::ObjectKind::StaticMesh);
    EXPECT_EQ(s.objectIndex, 4);
    EXPECT_EQ(s.view.animation, 0);
    EXPECT_EQ(s.view.tick, 0);
    EXPECT_EQ(s.view.size.width, 64);

    EXPECT_TRUE(Parse({"--view", "l.tr4", "--level", "--out", "p.png"}).parsed.commandLine.view.wholeLevel);
}

// Each flag must end the run with exit code 0 and print the program name on the output stream, not
// the error stream.
TEST(ParseCommandLine, HelpAndVersionStopWithSuccess) {
    for (const char* flag : {"--help", "-h", "--version"}) {
        ParseRun run = Parse({flag});
        EXPECT_FALSE(run.parsed.run) << flag;
        EXPECT_EQ(run.parsed.exitCode, 0) << flag;
        EXPECT_NE(run.out.find("tr4scope"), std::string::npos) << flag;
    }
    EXPECT_NE(Parse({"--help"}).out.find("--render"), std::string::npos);
    // The version line must match exactly: the program name, a space, the TR4SCOPE_VERSION string
    // and a newline.
    EXPECT_EQ(Parse({"--version"}).out, std::string("tr4scope ") + TR4SCOPE_VERSION + "\n");
}

TEST(ParseCommandLine, BadArgumentsExitWith2AndSayWhy) {
    // Each case pairs an argument list with text that must appear somewhere in the error output.
    // Some cases expect a whole sentence so the message names the real mistake, not only the
    // option. Among the rejected inputs are an index too large to fit, a NaN zoom, a size of 0 or
    // 16385, --eye without --target and the reverse, an eye equal to its target, fields of view of
    // 0 or 180 and values that round to them, and an --at pixel outside the picture.
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--info"}, "--info"},
        {{"--render", "l.tr4", "--out", "p.png"}, "--moveable"},
        {{"--render", "l.tr4", "--moveable", "1"}, "--out"},
        {{"--render", "l.tr4", "--moveable", "1", "--static", "2", "--out", "p.png"}, "--static"},
        {{"--moveable", "1"}, "--render"},
        {{"--info", "a.tr4", "--16bit"}, "--render"},
        {{"--info", "a.tr4", "--render", "b.tr4"}, "--render"},
        {{"a.tr4", "--info", "b.tr4"}, "--info"},
        {{"a.tr4", "b.tr4"}, "b.tr4"},
        {{"--render", "l.tr4", "--moveable", "x", "--out", "p.png"}, "x"},
        {{"--render", "l.tr4", "--moveable", "99999999999999999999", "--out", "p.png"}, "99999999999999999999"},
        {{"--render", "l.tr4", "--moveable", "1", "--out", "p.png", "--camera", "1,2,3"}, "--camera"},
        {{"--render", "l.tr4", "--moveable", "1", "--out", "p.png", "--camera", "0,0,nan,0,0"}, "zoom"},
        {{"--bogus"}, "--bogus"},
        {{"--view", "l.tr4", "--out", "p.png"}, "--level"},
        {{"--view", "l.tr4", "--level"}, "--out"},
        {{"--level"}, "--view"},
        {{"--render", "l.tr4", "--moveable", "1", "--out", "p.png", "--size", "8x8"}, "--view"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--moveable", "1"}, "--moveable"},
        {{"--view", "l.tr4", "--moveable", "1", "--static", "2", "--out", "p.png"}, "--static"},
        {{"--view", "l.tr4", "--moveable", "x", "--out", "p.png"}, "x"},
        {{"--view", "l.tr4", "--moveable", "1", "--animation", "1.5", "--out", "p.png"}, "--animation"},
        {{"--view", "l.tr4", "--moveable", "1", "--tick", "ten", "--out", "p.png"}, "--tick"},
        {{"--view", "l.tr4", "--static", "1", "--tick", "3", "--out", "p.png"}, "--moveable"},
        {{"--view", "l.tr4", "--level", "--animation", "1", "--out", "p.png"}, "--moveable"},
        {{"--render", "l.tr4", "--moveable", "1", "--animation", "1", "--out", "p.png"}, "--view"},
        {{"--view", "l.tr4", "--render", "l.tr4"}, "--view"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--size", "0x10"}, "--size"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--size", "16385x10"}, "--size"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--size", "640"}, "--size"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "0,0,0"}, "--target"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--target", "0,0,0"}, "--eye"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "0,0", "--target", "0,0,1"}, "--eye"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "0,0,1", "--target", "0,inf,1"}, "--target"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "1,2,3", "--target", "1,2,3"}, "same point"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "180"}, "--fov"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "0"}, "--fov"},
        // Numbers that become 0 or 180 as floats, or an angle too narrow to project.
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "1e-300"}, "--fov"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "1e-45"}, "--fov"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "1e-38"}, "--fov"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "179.9999999"}, "--fov"},
        // Distances that are 0 or infinite in floats.
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "0,0,0", "--target", "1e-30,0,0"}, "looks nowhere"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "-3e38,0,0", "--target", "3e38,0,0"},
         "looks nowhere"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "0,0,0", "--target", "0,2e19,2e19"},
         "looks nowhere"},
        {{"--pick", "l.tr4"}, "--pick needs --at"},
        {{"--at", "1,2"}, "--pick"},
        {{"--pick", "l.tr4", "--at", "1024,0"}, "--at needs a pixel X,Y of the 1024 x 768 picture"},
        {{"--pick", "l.tr4", "--at", "1,2", "--size", "2x2"}, "--at"},
        {{"--pick", "l.tr4", "--at", "1.5,2"}, "--at"},
        {{"--pick", "l.tr4", "--at", "1,2,3"}, "--at"},
        {{"--pick", "l.tr4", "--at", "1,2", "--out", "p.png"}, "--out"},
        {{"--pick", "l.tr4", "--at", "1,2", "--moveable", "1"}, "--moveable"},
        {{"--pick", "l.tr4", "--at", "1,2", "--fov", "0"}, "--fov"},
        // Each names the real mistake.
        {{"--view", "--level", "--out", "p.png"}, "--view needs the level FILE"},
        {{"--render", "--moveable", "1", "--out", "p.png"}, "--render needs the level FILE"},
        {{"--info", "a.tr4", "--", "b.tr4"}, "--info reads one level, but \"a.tr4\" and \"b.tr4\" are two"},
        {{"--info", "--", "a.tr4", "b.tr4"}, "--info reads one level, but 2 names are given"},
    };
    // joined echoes the arguments in any failure message, so a broken case can be found in the
    // long table.
    for (const auto& c : cases) {
        ParseRun run = Parse(c.args);
        std::string joined;
        for (const auto& a : c.args) {
            joined += a + ' ';
        }
        // Every rejection must stop the run with the bad-arguments code. A case that passes with
        // exit code 0 or 1 would fail here.
        EXPECT_FALSE(run.parsed.run) << joined;
        EXPECT_EQ(run.parsed.exitCode, command_line::kExitBadArguments) << joined;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << joined << "-> " << run.err;
        // Error text must go only to the error stream, so a script that reads the output stream
        // sees nothing on failure.
        EXPECT_TRUE(run.out.empty()) << joined;
    }
}

// The level of every command may come after "--", where a name that
// starts with '-' is no option; --view's may also follow its other options.
TEST(ParseCommandLine, EveryCommandTakesItsLevelAfterDoubleDash) {
    // Each case names the mode and the file it must produce. The file "-d.tr4" could only be
    // reached as a name after "--", where it is not read as an option.
    const struct {
        std::vector<std::string> args;
        command_line::RunMode mode;
        const char* file;
    } cases[] = {
        {{"--info", "--", "-d.tr4"}, command_line::RunMode::Info, "-d.tr4"},
        {{"--render", "--moveable", "0", "--out", "p.png", "--", "-d.tr4"}, command_line::RunMode::Render, "-d.tr4"},
        {{"--view", "--level", "--out", "p.png", "--", "-d.tr4"}, command_line::RunMode::View, "-d.tr4"},
        {{"--pick", "--at", "1,2", "--", "-d.tr4"}, command_line::RunMode::Pick, "-d.tr4"},
        {{"--thumbnail", "--", "-d.tr4", "o.png"}, command_line::RunMode::Thumbnail, "-d.tr4"},
        {{"--", "-d.tr4"}, command_line::RunMode::Viewer, "-d.tr4"},
        {{"--view", "--level", "d.tr4", "--out", "p.png"}, command_line::RunMode::View, "d.tr4"},
    };
    for (const auto& c : cases) {
        ParseRun run = Parse(c.args);
        // Only the first and last arguments are echoed, since they are enough to tell these cases
        // apart.
        const std::string joined = c.args.front() + " " + c.args.back();
        // ASSERT stops the loop at the first failure, because the mode and file checks mean
        // nothing when the run was refused.
        ASSERT_TRUE(run.parsed.run) << joined << " -> " << run.err;
        EXPECT_EQ(run.parsed.commandLine.mode, c.mode) << joined;
        EXPECT_EQ(run.parsed.commandLine.file, c.file) << joined;
    }
}

// The narrowest and widest fields of view a float still draws with, and a
// camera as near its target as floats allow, are taken.
TEST(ParseCommandLine, ViewTakesTheExtremeCamerasThatStillDraw) {
    // These values sit just inside the limits the bad cases test. 1e-30 is accepted where 1e-38 is
    // rejected, and 179.9 is accepted where 179.9999999 is rejected.
    for (const char* fov : {"1e-30", "179.9"}) {
        ParseRun run = Parse({"--view", "l.tr4", "--level", "--out", "p.png", "--fov", fov});
        EXPECT_TRUE(run.parsed.run) << fov << " -> " << run.err;
    }
    // A target 1e-18 away from the eye is accepted, while the 1e-30 offset in the bad cases is
    // rejected as looking nowhere.
    ParseRun near = Parse({"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "0,0,0", "--target", "1e-18,0,0"});
    EXPECT_TRUE(near.parsed.run) << near.err;
}

}  // namespace
