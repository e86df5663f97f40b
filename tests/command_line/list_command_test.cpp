// tr4scope --list on a level whose squares hold one of each floor-data
// function, trigger kind and action, and its bad usages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hidden_level.h"
#include "tr4scope_program.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace hidden_level;

// Returns an object's keys in stored order, so the order of a square's fields can be checked.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

Json Point(const level_writer::Point& p) {
    return Json::array({p.x, p.y, p.z});
}

class ListCommand : public testing::Test {
protected:
    Json List(const std::vector<std::string>& args) {
        std::vector<std::string> all{"--list"};
        all.insert(all.end(), args.begin(), args.end());
        const ProgramResult run = program.Run(all);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Unlike the listed level, this one must list without any warning at all.
        EXPECT_EQ(run.err, "");
        return Json::parse(run.out);
    }

    Tr4scopeProgram program;
    const std::string path = program.WriteLevel("hidden.tr4", level_writer::BuildLevelFile(Description()));
};

TEST_F(ListCommand, SquaresShowEachEntryWithItsRawWords) {
    const Json squares = List({"squares", path, "--room", "0"});
    // One element per square of room 0, ordered x-major: element k is square (k / kZSquares, k %
    // kZSquares), so k = kZSquares + 1 is square (1, 1).
    ASSERT_EQ(squares.size(), static_cast<std::size_t>(kXSquares * kZSquares));
    for (std::size_t k = 0; k < squares.size(); ++k) {
        const Json& square = squares[k];
        EXPECT_EQ(Keys(square), (std::vector<std::string>{"x", "z", "floor", "ceiling", "box", "roomBelow", "roomAbove",
                                                          "entries", "words"}));
        EXPECT_EQ(square["x"], k / kZSquares);
        EXPECT_EQ(square["z"], k % kZSquares);
        // Squares after the last entry case carry no floor data: no entries and no raw words.
        if (k >= EntryCases().size()) {
            EXPECT_EQ(square["entries"], Json::array());
            EXPECT_EQ(square["words"], Json::array());
            continue;
        }
        // Entry case k is stored alone on square k and must be listed both decoded and as its raw
        // words.
        const EntryCase& expected = EntryCases()[k];
        SCOPED_TRACE(expected.label);
        ASSERT_EQ(square["entries"].size(), 1u);
        // Compared as parsed JSON, so spacing in the expected text does not matter.
        EXPECT_EQ(square["entries"][0], Json::parse(expected.json));
        EXPECT_EQ(square["words"], Json(expected.words));
    }
    // Square (0, 0): heights in file units, its box and rooms; (0, 1) a wall.
    EXPECT_EQ(squares[0]["floor"], 512);
    EXPECT_EQ(squares[0]["ceiling"], -1536);
    EXPECT_EQ(squares[0]["box"], Json::parse(R"({"index":5,"material":3,"blocking":true,"word":32851})"));
    EXPECT_EQ(squares[0]["roomBelow"], 1);
    EXPECT_EQ(squares[0]["roomAbove"], 2);
    // Square 1, the wall, has no floor or ceiling height; square 2 has no room below and a null
    // box index.
    EXPECT_TRUE(squares[1]["floor"].is_null());
    EXPECT_TRUE(squares[1]["ceiling"].is_null());
    EXPECT_TRUE(squares[2]["roomBelow"].is_null());
    EXPECT_TRUE(squares[2]["box"]["index"].is_null());
}

TEST_F(ListCommand, TriggersListEachTriggerSquareWithItsActions) {
    const Json triggers = List({"triggers", path});
    std::vector<Json> expected;
    for (std::size_t k = 0; k < EntryCases().size(); ++k) {
        const Json entry = Json::parse(EntryCases()[k].json);
        // Only entries whose function is 4 are trigger squares; each is expected with its room,
        // square and trigger fields copied from the decoded entry, in square order.
        if (entry["function"] != 4) continue;
        expected.push_back(Json{{"room", 0},
                                {"x", k / kZSquares},
                                {"z", k % kZSquares},
                                {"kind", entry["kind"]},
                                {"timer", entry["timer"]},
                                {"once", entry["once"]},
                                {"mask", entry["mask"]},
                                {"actions", entry["actions"]}});
    }
    EXPECT_EQ(triggers, Json(expected));
    // No trigger lies in room 1.
    EXPECT_EQ(List({"triggers", path, "--room", "1"}), Json::array());
}

// The other lists, each against what the level stores.
struct OtherList {
    // Pairs a --list kind with a function that builds its expected JSON when the case runs.
    const char* kind;
    std::function<Json()> expected;
};

Json ExpectedCameras() {
    Json cameras = Json::array();
    for (std::size_t i = 0; i < Cameras().size(); ++i)
        cameras.push_back(Json{
            {"index", i}, {"position", Point(Cameras()[i].position)}, {"room", Cameras()[i].room}, {"sink", i == 2}});
    return cameras;
}

Json ExpectedFlybys() {
    Json flybys = Json::array();
    // Only sequences 0 and 3 are expected, each with its cameras sorted by index from 0 to 255
    // whatever order FlybyCameras stores them in; a camera in another sequence or with an index
    // past 255 would not be expected.
    for (const int sequence : {0, 3}) {
        Json cameras = Json::array();
        for (int order = 0; order < 256; ++order) {
            for (const level_writer::FlybyCameraRecord& camera : FlybyCameras()) {
                if (camera.sequence == sequence && camera.index == order)
                    cameras.push_back(
                        Json{{"index", order}, {"position", Point(camera.position)}, {"target", Point(camera.target)}});
            }
        }
        flybys.push_back(Json{{"sequence", sequence}, {"cameras", cameras}});
    }
    return flybys;
}

Json ExpectedSounds() {
    Json sounds = Json::array();
    for (const auto& source : SoundSources())
        sounds.push_back(Json{{"position", Point(source.position)}, {"sound", source.sound}});
    return sounds;
}

Json ExpectedLights() {
    // A light's stored type picks its name by position: type 2 is listed as "spot".
    const char* types[] = {"sun", "point", "spot", "shadow", "fog bulb"};
    Json lights = Json::array();
    for (const auto& light : Lights())
        lights.push_back(Json{
            {"room", 0}, {"position", Point(light.position)}, {"colour", light.colour}, {"type", types[light.type]}});
    return lights;
}

// Type 411 has no built-in name: named only by a table the user gives.
Json ExpectedAiNamed(const Json& typeName) {
    // The same typeName goes to every object, so with a table naming only 411 every AI object must
    // be of type 411.
    Json objects = Json::array();
    for (const auto& object : AiObjects())
        objects.push_back(Json{{"type", object.type},
                               {"typeName", typeName},
                               {"room", object.room},
                               {"position", Point(object.position)}});
    return objects;
}

Json ExpectedAi() {
    return ExpectedAiNamed(nullptr);
}

TEST_F(ListCommand, CamerasFlybysSoundsLightsAndAiListWhatTheLevelStores) {
    const OtherList lists[] = {{"cameras", ExpectedCameras},
                               {"flybys", ExpectedFlybys},
                               {"sounds", ExpectedSounds},
                               {"lights", ExpectedLights},
                               {"ai", ExpectedAi}};
    for (const OtherList& list : lists) {
        SCOPED_TRACE(list.kind);
        EXPECT_EQ(List({list.kind, path}), list.expected());
    }
    // No AI object lies in room 0.
    EXPECT_EQ(List({"ai", path, "--room", "0"}), Json::array());
    // Camera 1 lies in room 1; the sink's stored room is its strength.
    const Json inRoom1 = List({"cameras", path, "--room", "1"});
    ASSERT_EQ(inRoom1.size(), 1u);
    EXPECT_EQ(inRoom1[0]["index"], 1);
    // Filtering by the sink's strength must find nothing, since that stored number is not taken as
    // its room.
    EXPECT_EQ(List({"cameras", path, "--room", std::to_string(kSinkStrength)}), Json::array());
    // Every light is in room 0, so filtering by it keeps all of them.
    EXPECT_EQ(List({"lights", path, "--room", "0"}).size(), Lights().size());
}

// AI objects' types are named as items' are: by the table --names gives.
TEST_F(ListCommand, AiObjectsTypesAreNamedByTheNamesTable) {
    const std::string table = "411\tAI_FOLLOW\n";
    const std::string names = program.WriteLevel("names.tsv", std::vector<std::uint8_t>(table.begin(), table.end()));
    EXPECT_EQ(List({"ai", path, "--names", names}), ExpectedAiNamed("AI_FOLLOW"));
}

TEST_F(ListCommand, FileNamedLikeAnOptionGoesAfterTheDoubleDash) {
    // The file's name begins with a dash; only after "--" is it taken as the level rather than an
    // option.
    const std::string dashed = program.WriteLevel("-hidden.tr4", level_writer::BuildLevelFile(Description()));
    const ProgramResult run = program.Run({"--list", "ai", "--", dashed}, RunOptions{});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Json::parse(run.out), ExpectedAi());
}

// One wrong invocation, the exit code it must give and text its stderr must contain.
struct BadUsage {
    std::vector<std::string> args;  // "LEVEL" is the level's path
    int exitCode;
    const char* saying;
};

TEST_F(ListCommand, BadUsagesExitWithTwoAndUnreadableLevelsWithOne) {
    // Usage errors exit with 2 and a level that cannot be read with 1; the out-of-range messages
    // show the level has rooms 0 to 2.
    const BadUsage cases[] = {
        {{"--list", "doors", "LEVEL"}, 2, "--list takes rooms, items, statics, triggers"},
        {{"--list", "squares", "LEVEL"}, 2, "--list squares needs --room N"},
        {{"--list", "squares", "LEVEL", "--room", "3"}, 2, "--room 3 is out of range: the level has rooms 0 to 2"},
        {{"--list", "items", "LEVEL", "--room", "3"}, 2, "--room 3 is out of range: the level has rooms 0 to 2"},
        {{"--list", "statics", "LEVEL", "--room", "3"}, 2, "--room 3 is out of range: the level has rooms 0 to 2"},
        {{"--list", "rooms", "LEVEL", "--room", "3"}, 2, "--room 3 is out of range: the level has rooms 0 to 2"},
        {{"--list", "squares", "LEVEL", "--room", "-1"}, 2, "--room needs a room number"},
        {{"--list", "squares", "LEVEL", "--room", "1x"}, 2, "--room needs a room number"},
        {{"--list", "sounds", "LEVEL", "--room", "0"}, 2, "--room does not apply to --list sounds"},
        {{"--list", "flybys", "LEVEL", "--room", "0"}, 2, "--room does not apply to --list flybys"},
        {{"--info", "LEVEL", "--room", "0"}, 2, "--room requires --list"},
        {{"--list", "cameras"}, 2, "--list needs the level FILE"},
        {{"--list", "cameras", "--info", "LEVEL"}, 2, "excludes"},
        {{"--list", "cameras", "MISSING"}, 1, "MISSING"},
    };
    for (const BadUsage& bad : cases) {
        std::vector<std::string> args;
        std::string shown;
        for (const std::string& arg : bad.args) {
            // LEVEL and MISSING become the written level's path and a path with no file behind it;
            // the shown arguments keep the placeholders.
            args.push_back(arg == "LEVEL" ? path : arg == "MISSING" ? program.Path("none.tr4") : arg);
            shown += arg + ' ';
        }
        SCOPED_TRACE(shown);
        const ProgramResult run = program.Run(args);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, bad.exitCode);
        // For the missing level the message must name its full path.
        const std::string saying = std::string(bad.saying) == "MISSING" ? program.Path("none.tr4") : bad.saying;
        EXPECT_NE(run.err.find(saying), std::string::npos) << run.err;
        // No failure prints anything on stdout.
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
