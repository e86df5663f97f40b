// tr4scope --pick: the JSON answer for an item, a static mesh and nothing
// at the middle of pictures aimed at them, an item drawn as a sprite met
// by its picture as the camera turns it, and the exit codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hidden_records.h"
#include "json_value.h"
#include "placed_level.h"
#include "tr4scope_program.h"

namespace {

using namespace placed_level;

// Formats a point as "x,y,z"; std::to_string writes each coordinate with six decimals, so 1024
// becomes "1024.000000".
std::string Point(float x, float y, float z) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
}

// The middle pixel of an 800 x 600 picture looks at the target.
TEST(PickCommand, SaysWhatTheMiddleOfAPictureAimedAtItShows) {
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("placed.tr4", level_writer::BuildLevelFile(Description()));
    // Each case aims the middle ray at one target; the sky case looks away from the room, so
    // nothing is met and every field but kind is null.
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
        // Keys must match in order; scalar fields are compared by kind, text and number, so a null
        // field matches only a null, whose text and number keep their defaults.
        EXPECT_EQ(answer.Keys(), expected.Keys());
        for (const char* key : {"kind", "index", "room", "part"}) {
            EXPECT_EQ(answer[key].kind, expected[key].kind) << key;
            EXPECT_EQ(answer[key].text, expected[key].text) << key;
            EXPECT_EQ(answer[key].number, expected[key].number) << key;
        }
        ASSERT_EQ(answer["point"].items.size(), expected["point"].items.size());
        // The point hit is accepted within 8 units on each axis.
        for (std::size_t i = 0; i < expected["point"].items.size(); ++i)
            EXPECT_NEAR(answer["point"].items[i].number, expected["point"].items[i].number, 8.0) << "axis " << i;
    }
}

// An item of a sprite sequence, a picture 128 wide and 192 high standing on
// (1024, 0, 3072) on one opaque page, turned toward each camera.
TEST(PickCommand, MeetsAnItemDrawnAsASpriteByItsPictureFromEverySide) {
    constexpr std::int16_t kSequenceType = 400;
    level_writer::Level description = Description();
    // 256 * 256 * 4 bytes, all 0xFF, fill one page of four-byte texels, so the picture is opaque
    // everywhere.
    description.tex32.assign(256 * 256 * 4, 0xFF);
    description.spriteTextures = level_writer::SpriteTextures({{0, 0, 0, 0x3F00, 0x3F00, -64, -192, 64, 0}});
    description.spriteSequences = level_writer::SpriteSequences({{kSequenceType, 1, 0}});
    level_writer::Item sprite;
    sprite.type = kSequenceType;
    sprite.x = 1024;
    sprite.z = 3072;
    // The sprite is the level's only item, so a hit on it has index 0.
    description.items = level_writer::Items({sprite});
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("sprite.tr4", level_writer::BuildLevelFile(description));
    const struct {
        const char* what;
        std::string eye, target;
        const char* kind;
    } cases[] = {
        {"from the south", Point(1024, -96, 2000), Point(1024, -96, 3072), "item"},
        {"from the east", Point(2500, -96, 3072), Point(1024, -96, 3072), "item"},
        {"from the north, low", Point(1024, -20, 4000), Point(1024, -20, 3072), "item"},
        {"beside its picture, within a diamond's reach", Point(1104, -96, 2000), Point(1104, -96, 3072), "none"},
        {"above its picture", Point(1024, -230, 2000), Point(1024, -230, 3072), "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramResult run = program.Run(
            {"--pick", level, "--at", "400,300", "--size", "800x600", "--eye", c.eye, "--target", c.target});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const JsonValue answer = ParseJson(run.out);
        EXPECT_EQ(answer["kind"].text, c.kind) << run.out;
        if (std::string(c.kind) == "item") {
            EXPECT_EQ(answer["index"].number, 0.0) << run.out;
            ASSERT_EQ(answer["point"].items.size(), 3u);
            // The picture turns toward each camera but still stands on x 1024 and z 3072, so the
            // hit must lie there from whatever side it is seen.
            EXPECT_NEAR(answer["point"].items[0].number, 1024.0, 8.0) << "met on the picture's plane";
            EXPECT_NEAR(answer["point"].items[2].number, 3072.0, 8.0);
        }
    }
}

TEST(PickCommand, FollowsTheViewCommandsExitCodes) {
    Tr4scopeProgram program;
    const std::string level = program.WriteLevel("placed.tr4", level_writer::BuildLevelFile(Description()));
    // Without --size, --eye or --target the level is framed by the program itself.
    const ProgramResult framed = program.Run({"--pick", level, "--at", "512,384"});
    EXPECT_EQ(framed.exitCode, 0) << framed.err;
    EXPECT_EQ(ParseJson(framed.out)["kind"].text, "room") << "the framed level fills the middle";

    // A pixel outside the default picture is a usage error: exit 2, a message naming --at, and no
    // output.
    const ProgramResult outside = program.Run({"--pick", level, "--at", "1024,0"});
    EXPECT_EQ(outside.exitCode, 2);
    EXPECT_NE(outside.err.find("--at"), std::string::npos) << outside.err;
    EXPECT_EQ(outside.out, "");

    // A level that cannot be read exits with 1, as the view command does.
    const ProgramResult missing = program.Run({"--pick", program.Path("missing.tr4"), "--at", "1,1"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
}

}  // namespace
