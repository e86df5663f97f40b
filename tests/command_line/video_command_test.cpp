// tr4scope --view ... --flyby N / --moveable N --out VIDEO: videos and
// folders of frames written by the program, its refusals with exit code 2
// (naming the flyby sequences there are) and a video that cannot be
// written, which leaves nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "flyby_level.h"
#include "hidden_level.h"
#include "level_records.h"
#include "png_reader.h"
#include "sample_level.h"
#include "tr4scope_program.h"

namespace {

namespace fs = std::filesystem;

// Counts entries of any kind directly in the folder, not below it;
// std::filesystem::directory_iterator throws if the folder does not exist.
std::size_t Entries(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

// The corridor's flyby at speed 64: 3.2 seconds, 33 frames at 10 a second.
TEST(VideoCommand, AFlybyBecomesAVideoOrAFolderOfFrames) {
    Tr4scopeProgram program;
    const std::string level =
        program.WriteLevel("corridor.tr4", level_writer::BuildLevelFile(flyby_level::Description(64)));
    const std::string frames = program.Path("frames");
    // A trailing slash on --out asks for a folder of PNG frames instead of a video.
    const ProgramResult framed = program.Run(
        {"--view", level, "--level", "--flyby", "0", "--out", frames + "/", "--fps", "10", "--size", "64x48"});
    ASSERT_TRUE(framed.exited);
    ASSERT_EQ(framed.exitCode, 0) << framed.err;
    EXPECT_EQ(framed.err.find("error"), std::string::npos) << framed.err;
    // 3.2 seconds at 10 frames a second is 32 intervals, plus the starting frame: 33.
    EXPECT_EQ(Entries(frames), 33u);
    // Frames are numbered from 1 with five digits, so the last of 33 is frame_00033.png.
    const PngPicture last = ReadPng(frames + "/frame_00033.png");
    EXPECT_EQ(last.width, 64);
    EXPECT_EQ(last.height, 48);

    const std::string mp4 = program.Path("flyby.mp4");
    const ProgramResult encoded =
        program.Run({"--view", level, "--level", "--flyby", "0", "--out", mp4, "--fps", "10", "--size", "64x48"});
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    std::ifstream in(mp4, std::ios::binary);
    const std::string head(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(head.size(), 8u);
    // An MP4 file starts with a box whose type, at bytes 4 to 7, is ftyp.
    EXPECT_EQ(head.substr(4, 4), "ftyp");
}

// A turning moveable turns once round at least: 90 degrees a second for
// four seconds, 21 frames at 5 a second when its animation is shorter.
TEST(VideoCommand, AMoveablePlaysItsAnimationTurning) {
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("sample.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));
    const std::string frames = program.Path("wave");
    const ProgramResult run = program.Run({"--view", level, "--moveable", "0", "--animation", "2", "--out",
                                           frames + "/", "--fps", "5", "--size", "40x30", "--turn", "90"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Four seconds at 5 a second is 20 intervals plus the first frame, 21; a longer animation
    // gives more.
    EXPECT_GE(Entries(frames), 21u);
    // Frames 1 and 11 are two seconds apart, half a turn at 90 degrees a second, so they must
    // differ.
    EXPECT_NE(ReadPng(frames + "/frame_00001.png").pixels, ReadPng(frames + "/frame_00011.png").pixels);
}

TEST(VideoCommand, WhatMakesNoVideoExits2SayingWhy) {
    Tr4scopeProgram program;
    const std::string corridor =
        program.WriteLevel("corridor.tr4", level_writer::BuildLevelFile(flyby_level::Description(64)));
    const std::string hidden =
        program.WriteLevel("hidden.tr4", level_writer::BuildLevelFile(hidden_level::Description()));
    const std::string sample = program.WriteLevel("sample.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));
    const std::string out = program.Path("v.mp4");
    // Each refusal must exit 2, say why and leave no file at out: the flyby numbers that exist,
    // the video suffix, --fps from 1 to 120, an even --size from 2 to 4096, picture-only options
    // and out-of-range indices; an empty says marks the one run that must succeed.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--view", corridor, "--level", "--flyby", "7", "--out", out}, "its flyby sequence is 0"},
        {{"--view", hidden, "--level", "--flyby", "1", "--out", out}, "its flyby sequences are 0, 3"},
        {{"--view", sample, "--level", "--flyby", "0", "--out", out}, "the level has no flyby sequence"},
        {{"--view", corridor, "--level", "--flyby", "0", "--out", program.Path("v.avi")}, "ending in .mp4 or .webm"},
        {{"--view", corridor, "--level", "--out", out}, "add --flyby N"},
        {{"--view", corridor, "--level", "--flyby", "0", "--out", out, "--fps", "0"}, "1 to 120 frames"},
        {{"--view", corridor, "--level", "--flyby", "0", "--out", out, "--fps", "100000"}, "1 to 120 frames"},
        {{"--view", corridor, "--level", "--flyby", "0", "--out", out, "--size", "65x48"}, "even"},
        {{"--view", corridor, "--level", "--flyby", "0", "--out", out, "--size", "8000x6000"}, "from 2 to 4096"},
        {{"--view", corridor, "--level", "--flyby", "0", "--out", out, "--eye", "0,0,0", "--target", "0,0,1"},
         "places a picture's camera"},
        {{"--view", sample, "--moveable", "0", "--tick", "3", "--out", out}, "--tick poses a picture"},
        {{"--view", sample, "--moveable", "0", "--out", out, "--turn", "fast"}, "--turn takes degrees"},
        {{"--view", sample, "--moveable", "0", "--out", out, "--turn", "1e9"}, "--turn takes degrees"},
        {{"--view", sample, "--moveable", "99", "--out", out}, "out of range"},
        {{"--view", sample, "--moveable", "0", "--animation", "99", "--out", out}, "out of range"},
        {{"--view", sample, "--static", "0", "--out", out}, "a video plays a flyby"},
        {{"--view", corridor, "--level", "--flyby", "0", "--out", corridor + ".mp4"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ProgramResult run = program.Run(c.args);
        ASSERT_TRUE(run.exited);
        // The succeeding case writes beside the level under another name, so out stays absent for
        // the cases after it.
        if (*c.says == '\0') {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            continue;
        }
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out));
    }
    // The video named as the level itself is refused before anything is read.
    const ProgramResult itself = program.Run({"--view", corridor, "--level", "--flyby", "0", "--out", corridor});
    EXPECT_EQ(itself.exitCode, 2) << itself.err;
}

TEST(VideoCommand, AVideoThatCannotBeWrittenExits1AndLeavesNothing) {
    Tr4scopeProgram program;
    const std::string level =
        program.WriteLevel("corridor.tr4", level_writer::BuildLevelFile(flyby_level::Description(64)));
    // A video and a frames folder, each under directories that do not exist.
    for (const std::string& out : {program.Path("no/such/dir/v.mp4"), program.Path("no/such/frames/")}) {
        const ProgramResult run =
            program.Run({"--view", level, "--level", "--flyby", "0", "--out", out, "--size", "32x24"});
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("cannot make"), std::string::npos) << run.err;
    }
    // Failed runs must not create the missing parent directories.
    EXPECT_FALSE(fs::exists(program.Path("no")));
    // No entry whose name starts with .tr4scope may be left in the scratch directory after the
    // failed runs.
    for (const fs::directory_entry& entry : fs::directory_iterator(program.Dir()))
        EXPECT_NE(entry.path().filename().string().rfind(".tr4scope", 0), 0u) << entry.path();
}

}  // namespace
