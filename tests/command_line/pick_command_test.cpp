// tr4scope --pick: the JSON answer for an item, a static mesh and nothing
// at the middle of pictures aimed at them, and the exit codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json_value.h"
#include "placed_level.h"
#include "tr4scope_program.h"

namespace {

using namespace placed_level;

std::string Point(float x, float y, float z) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
}

// The middle pixel of an 800 x 600 picture looks at the target.
TEST(PickCommand, SaysWhatTheMiddleOfAPictureAimedAtItShows) {
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("placed.tr4", level_writer::BuildLevelFile(Description()));
    const struct {
        const char* what;
        std::string eye, target;
        const char* answer;
    } cases[] = {
        {"the static plate", Point(kStaticX, -3000, kStaticZ - 1000), Point(kStaticX, -kPlateHeight, kStaticZ),
         R"({"kind":"static","index":0,"room":0,"part":null,"point":[1024,-100,1024]})"},
        {"the item's raised part", Point(kItemX, -3000, kItemZ - 1000),
         Point(kItemX, -kPlateHeight - kPartRise, kItemZ),
         R"({"kind":"item","index":0,"room":0,"part":1,"point":[3072,-600,3072]})"},
        {"the floor", Point(2048, -3000, 1000), Point(2048, 0, 2048),
         R"({"kind":"room","index":0,"room":0,"part":null,"point":[2048,0,2048]})"},
        {"the sky above the room", Point(2048, -3000, -5000), Point(2048, -6000, 0),
         R"({"kind":"none","index":null,"room":null,"part":null,"point":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramResult run = program.Run(
            {"--pick", level, "--at", "400,300", "--size", "800x600", "--eye", c.eye, "--target", c.target});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const JsonValue answer = ParseJson(run.out), expected = ParseJson(c.answer);
        EXPECT_EQ(answer.Keys(), expected.Keys());
        for (const char* key : {"kind", "index", "room", "part"}) {
            EXPECT_EQ(answer[key].kind, expected[key].kind) << key;
            EXPECT_EQ(answer[key].text, expected[key].text) << key;
            EXPECT_EQ(answer[key].number, expected[key].number) << key;
        }
        ASSERT_EQ(answer["point"].items.size(), expected["point"].items.size());
        for (std::size_t i = 0; i < expected["point"].items.size(); ++i)
            EXPECT_NEAR(answer["point"].items[i].number, expected["point"].items[i].number, 8.0) << "axis " << i;
    }
}

TEST(PickCommand, FollowsTheViewCommandsExitCodes) {
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("placed.tr4", level_writer::BuildLevelFile(Description()));
    const ProgramResult framed = program.Run({"--pick", level, "--at", "512,384"});
    EXPECT_EQ(framed.exitCode, 0) << framed.err;
    EXPECT_EQ(ParseJson(framed.out)["kind"].text, "room") << "the framed level fills the middle";

    const ProgramResult outside = program.Run({"--pick", level, "--at", "1024,0"});
    EXPECT_EQ(outside.exitCode, 2);
    EXPECT_NE(outside.err.find("--at"), std::string::npos) << outside.err;
    EXPECT_EQ(outside.out, "");

    const ProgramResult missing = program.Run({"--pick", program.Path("missing.tr4"), "--at", "1,1"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
}

}  // namespace
