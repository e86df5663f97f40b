// tr4scope --list rooms|items|statics against the values the writer
// stored, whole and kept to one room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "listed_level.h"
#include "tr4scope_program.h"
#include "world/object_type_names.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace listed_level;

// Each test gets a fresh program and a level written from listed_level's description before its
// body runs.
class LevelListCommand : public testing::Test {
protected:
    // The level names a missing room and a missing static mesh: both are
    // warned about, and the list is still printed.
    Json List(const std::vector<std::string>& args) {
        std::vector<std::string> all{"--list"};
        all.insert(all.end(), args.begin(), args.end());
        const ProgramResult run = program.Run(all);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Exit 0 and a warning must both hold; the output is parsed only afterwards, and a parse
        // error on bad output throws and fails the test.
        EXPECT_NE(run.err.find("warning"), std::string::npos) << run.err;
        return Json::parse(run.out);
    }

    Tr4scopeProgram program;
    // Declared after program, so it is initialized once program exists; swapping the two members
    // would call WriteLevel on an object not yet constructed.
    const std::string path = program.WriteLevel("listed.tr4", level_writer::BuildLevelFile(Description()));
};

// Names the level's two item types (7 and 8) among malformed lines.
const std::string kNameTable = "7\tPUZZLE_ITEM3\nNO_TAB\n# a comment\nx8\tWRONG\n8\tDOOR_TYPE1\n";

// Builds the expected --list items output: raw fields are copied from listed_level::Items(), while
// the values the program must derive come from the decoded table, indexed by the same item index,
// so which may only hold 0 to 3.
Json Items(const std::vector<std::size_t>& which) {
    struct Decoded {
        Json moveable;
        double angle;
        const char* mask;
    };
    const Decoded decoded[] = {{0, 90, "11111"}, {nullptr, 270, "10100"}, {0, 0, "00000"}, {0, 45, "00001"}};
    Json out = Json::array();
    for (const std::size_t i : which) {
        const level_writer::Item& item = listed_level::Items()[i];
        out.push_back(Json{{"index", i},
                           {"type", item.type},
                           {"typeName", nullptr},  // types 7 and 8 have no built-in name
                           {"moveable", decoded[i].moveable},
                           {"room", item.room},
                           {"position", {item.x, item.y, item.z}},
                           {"angle", decoded[i].angle},
                           {"light", item.light},
                           {"parameter", item.parameter},
                           {"flags", item.flags},
                           {"mask", decoded[i].mask}});
    }
    return out;
}

// Each index picks a row naming a room and a static's place in that room; raw fields come from the
// written static, and only the looked-up mesh ids and rotation are given here.
Json Statics(const std::vector<std::size_t>& which) {
    struct Row {
        std::size_t room, index;
        Json staticMesh, mesh;
        double rotation;
    };
    // Static mesh 0 is drawn with the first mesh; id 99 names no static mesh.
    const Row rows[] = {{0, 0, 0, 0, 90}, {0, 1, nullptr, nullptr, 270}, {1, 0, 0, 0, 45}};
    Json out = Json::array();
    for (const std::size_t s : which) {
        const Row& row = rows[s];
        const level_writer::RoomStatic& written = Rooms()[row.room].statics[row.index];
        out.push_back(Json{{"room", row.room},
                           {"index", row.index},
                           {"staticMesh", row.staticMesh},
                           {"id", written.meshId},
                           {"mesh", row.mesh},
                           {"position", {written.x, written.y, written.z}},
                           {"rotation", row.rotation},
                           {"colour", written.colour}});
    }
    return out;
}

// Rows are indexed by room number; counts come from the written geometry, and faces adds
// rectangles and triangles, so a room written with 4 rectangles and 2 triangles is listed with 6.
Json RoomsJson(const std::vector<std::size_t>& which) {
    struct Row {
        std::size_t items;
        Json neighbours;
        std::size_t lights;
        Json alternate;
        int group;
        bool underWater;
    };
    // Room 0 lists kMissingRoom among its neighbours; only room 1 has an alternate, room 2, and is
    // under water.
    const Row rows[] = {
        {1, {1, 2, kMissingRoom}, kRoom0Lights, nullptr, 0, false},
        {1, {0}, 0, 2, kRoom1Group, true},
        {1, {0}, 0, nullptr, 0, false},
    };
    Json out = Json::array();
    for (const std::size_t r : which) {
        const level_writer::RoomGeometry& written = Rooms()[r];
        out.push_back(Json{{"index", r},
                           {"origin", {written.x, written.z}},
                           {"yBottom", written.yBottom},
                           {"yTop", written.yTop},
                           {"vertices", written.vertices.size()},
                           {"faces", written.rectangles.size() + written.triangles.size()},
                           {"statics", written.statics.size()},
                           {"items", rows[r].items},
                           {"neighbours", rows[r].neighbours},
                           {"lights", rows[r].lights},
                           {"sectors", {written.numXSectors, written.numZSectors}},
                           {"flags", written.flags},
                           {"alternate", rows[r].alternate},
                           {"alternateGroup", rows[r].group},
                           {"underWater", rows[r].underWater}});
    }
    return out;
}

TEST_F(LevelListCommand, EachKindListsWhatTheLevelStoresWholeAndInOneRoom) {
    struct Case {
        std::vector<std::string> args;
        Json expected;
    };
    // With --room only entries in that room are kept: item 3 is the only item in room 2, and room
    // 2 holds no statics, so an empty array is expected.
    const Case cases[] = {
        // Item 2 stands in room 7, which does not exist: it is still listed.
        {{"items", path}, Items({0, 1, 2, 3})},
        {{"items", path, "--room", "2"}, Items({3})},
        {{"statics", path}, Statics({0, 1, 2})},
        {{"statics", path, "--room", "0"}, Statics({0, 1})},
        {{"statics", path, "--room", "2"}, Json::array()},
        {{"rooms", path}, RoomsJson({0, 1, 2})},
        {{"rooms", path, "--room", "1"}, RoomsJson({1})},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += arg + ' ';
        // Labels any failure with the arguments of the case that caused it.
        SCOPED_TRACE(shown);
        EXPECT_EQ(List(c.args), c.expected);
    }
}

// A user's table names the items' types in --list items; its malformed
// lines are warned about by line and the rest of the table still read.
TEST_F(LevelListCommand, NamesTableNamesTheItemsTypesAndWarnsOfMalformedLines) {
    const std::string table =
        program.WriteLevel("names.tsv", std::vector<std::uint8_t>(kNameTable.begin(), kNameTable.end()));
    const ProgramResult run = program.Run({"--list", "items", path, "--names", table});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("names.tsv: line 2: no tab between the id and the name; skipped"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("names.tsv: line 4: the id is not a whole number; skipped"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("line 3"), std::string::npos) << run.err;
    const Json items = Json::parse(run.out);
    // Names are checked by type: type 7 must read PUZZLE_ITEM3 and every other item DOOR_TYPE1, so
    // the skipped x8 line never names type 8.
    ASSERT_EQ(items.size(), 4u);
    for (const Json& item : items) {
        SCOPED_TRACE(item.dump());
        EXPECT_EQ(item["typeName"], item["type"] == 7 ? Json("PUZZLE_ITEM3") : Json("DOOR_TYPE1"));
    }
}

TEST_F(LevelListCommand, NamesTableThatCannotBeReadRefusesTheCommand) {
    // One byte over world::kMostNameTableBytes, enough to be refused as too large.
    const std::string huge =
        program.WriteLevel("huge.tsv", std::vector<std::uint8_t>(world::kMostNameTableBytes + 1, '\n'));
    // A file that is not there, one too large, and the directory that program.Path gives for an
    // empty name.
    const struct {
        std::string table;
        const char* saying;
    } cases[] = {
        {program.Path("none.tsv"), "No such file or directory"},
        {huge, "more than 1 MiB"},
        {program.Path(""), "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const ProgramResult run = program.Run({"--list", "items", path, "--names", c.table});
        ASSERT_TRUE(run.exited);
        // A names table that cannot be read refuses the whole command with exit 2 and no output,
        // rather than listing items without names.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("cannot read the names of --names"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.saying), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
