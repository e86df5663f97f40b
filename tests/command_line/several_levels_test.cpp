// tr4scope --info and --list on several files at once: one JSON object a
// line in the files' order, each what the command gives for that file
// alone with its name; a file that cannot be read gives its own line and
// the others go on; no progress bar on a pipe.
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

std::vector<Json> JsonLines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// The base without its second room: its item there names a room that is
// not, which reading lists as a problem.
level_writer::Level OneRoom() {
    level_writer::Level level = compared_levels::Base();
    level.rooms.resize(1);
    return level;
}

bool HasItemProblem(const Json& problems) {
    for (const Json& problem : problems)
        if (problem.get<std::string>().rfind("Item lies in a room that does not exist", 0) == 0) return true;
    return false;
}

class SeveralLevels : public testing::Test {
protected:
    // What the command gives for one file alone.
    Json Alone(std::vector<std::string> args, const std::string& file) const {
        args.push_back(file);
        const ProgramResult run = program.Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Json::parse(run.out);
    }

    Tr4scopeProgram program;
    const std::string base = program.WriteLevel("base.tr4", BuildLevelFile(compared_levels::Base()));
    const std::string oneRoom = program.WriteLevel("one room.tr4", BuildLevelFile(OneRoom()));
    const std::string cut = program.WriteLevel("notes.tr4", std::vector<std::uint8_t>(300, 'x'));
    const std::string missing = program.Path("missing.tr4");
};

TEST_F(SeveralLevels, InfoGivesALineAFileInOrderAndGoesOnPastOnesItCannotRead) {
    const ProgramResult run = program.Run({"--info", base, cut, oneRoom, missing});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<Json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;

    for (const auto& [line, file] : {std::pair{0, base}, std::pair{2, oneRoom}}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(lines[line].begin().key(), "file");
        EXPECT_EQ(lines[line]["file"], file);
        Json alone = lines[line];
        alone.erase("file");
        EXPECT_EQ(alone, Alone({"--info"}, file));
    }
    // The damaged level is read, its problems in its line.
    EXPECT_FALSE(HasItemProblem(lines[0]["problems"]));
    EXPECT_TRUE(HasItemProblem(lines[2]["problems"]));
    for (const auto& [line, file] : {std::pair{1, cut}, std::pair{3, missing}}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(lines[line]["file"], file);
        EXPECT_NE(lines[line]["error"].get<std::string>().find(file), std::string::npos);
        EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    }
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << "a progress bar on a pipe: " << run.err;

    const ProgramResult read = program.Run({"--info", base, oneRoom});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(JsonLines(read.out).size(), 2u);
}

TEST_F(SeveralLevels, ListGivesALineAFileWithItsRowsAndProblems) {
    const ProgramResult run = program.Run({"--list", "items", base, oneRoom});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    for (std::size_t l = 0; l < 2; ++l) {
        const std::string& file = l == 0 ? base : oneRoom;
        std::vector<std::string> keys;
        for (const auto& [key, value] : lines[l].items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"file", "items", "problems"}));
        EXPECT_EQ(lines[l]["file"], file);
        EXPECT_EQ(lines[l]["items"], Alone({"--list", "items"}, file));
    }
    EXPECT_FALSE(HasItemProblem(lines[0]["problems"]));
    EXPECT_TRUE(HasItemProblem(lines[1]["problems"]));

    // A room one level lacks: that level's line says so, the others are listed.
    const ProgramResult rooms = program.Run({"--list", "squares", "--room", "1", base, oneRoom, cut});
    EXPECT_EQ(rooms.exitCode, 1);
    const std::vector<Json> roomLines = JsonLines(rooms.out);
    ASSERT_EQ(roomLines.size(), 3u) << rooms.out;
    EXPECT_EQ(roomLines[0]["squares"].size(), 4u);
    EXPECT_NE(roomLines[1]["error"].get<std::string>().find("--room 1 is out of range"), std::string::npos);
    EXPECT_TRUE(roomLines[2].contains("error"));
}

}  // namespace
