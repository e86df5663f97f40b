// tr4scope --check on levels from our writer: a sound level passes with
// its warnings, a damaged one fails naming its errors, in words and JSON,
// one file at a time or several.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "compared_levels.h"
#include "tr4scope_program.h"

namespace {

using Json = nlohmann::ordered_json;
using level_writer::BuildLevelFile;

// The base with its sound source taken out: only item 5's type, which no
// moveable has, is odd.
level_writer::Level Sound() {
    level_writer::Level level = compared_levels::Base();
    level.soundSources = {};
    return level;
}

// ... and without its second room, where item 5 lies.
level_writer::Level OneRoomLess() {
    level_writer::Level level = Sound();
    level.rooms.resize(1);
    return level;
}

class CheckCommand : public testing::Test {
protected:
    Tr4scopeProgram program;
    const std::string sound = program.WriteLevel("sound.tr4", BuildLevelFile(Sound()));
    const std::string damaged = program.WriteLevel("damaged.tr4", BuildLevelFile(OneRoomLess()));
};

TEST_F(CheckCommand, ErrorsFailAndWarningsPass) {
    const ProgramResult passed = program.Run({"--check", sound});
    ASSERT_TRUE(passed.exited);
    EXPECT_EQ(passed.exitCode, 0) << passed.err;
    EXPECT_EQ(passed.out, sound +
                              ": 0 errors, 1 warning\n"
                              "  warning: Item's type matches no moveable of the level: drawn as a marker (item 5: "
                              "no moveable of type 9)\n");

    const ProgramResult failed = program.Run({"--check", damaged});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out, damaged +
                              ": 1 error, 0 warnings\n"
                              "  error: Item lies in a room that does not exist: left out (item 5: room 1 of 1)\n");
}

TEST_F(CheckCommand, SeveralFilesInJson) {
    const std::string missing = program.Path("missing.tr4");
    const ProgramResult run = program.Run({"--check", "--json", sound, missing, damaged});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1);
    std::vector<Json> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 3u) << run.out;
    const Json warning{{"severity", "warning"},
                       {"problem",
                        "Item's type matches no moveable of the level: drawn as a marker (item 5: no "
                        "moveable of type 9)"}};
    EXPECT_EQ(lines[0], (Json{{"file", sound}, {"errors", 0}, {"warnings", 1}, {"problems", Json::array({warning})}}));
    EXPECT_EQ(lines[1]["file"], missing);
    EXPECT_TRUE(lines[1].contains("error"));
    EXPECT_EQ(lines[2]["errors"], 1);
    EXPECT_EQ(lines[2]["problems"][0]["severity"], "error");
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;

    const ProgramResult clean = program.Run({"--check", "--json", sound, sound});
    EXPECT_EQ(clean.exitCode, 0) << clean.err;
}

}  // namespace
