// tr4scope --compare on levels from our writer: the words and the JSON of
// a known change, the exit codes of diff (0 same, 1 different, 2 trouble),
// and several files compared each with the one before it.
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

// The base with item 2 moved by (300, 0, -400): 500 units.
level_writer::Level ItemMoved() {
    // Start from the base level, then rebuild every item so that only item 2 differs.
    level_writer::Level level = compared_levels::Base();
    std::vector<level_writer::Item> items;
    for (int i = 0; i < compared_levels::kItems; ++i) items.push_back(compared_levels::BaseItem(i));
    // Moving by (300, 0, -400) gives a distance of sqrt(300² + 400²) = 500, which the expected
    // output reports.
    items[2].x += 300;
    items[2].z -= 400;
    level.items = level_writer::Items(items);
    return level;
}

// getline drops the final line break, so output that ends in "\n" gives no trailing empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each test gets its own scratch folder with four levels: the base, an identical copy, one with an
// item moved, and 300 bytes of 'x' that is no level.
class CompareCommand : public testing::Test {
protected:
    // `program` must be declared first, because the members below use it while they are
    // initialised in declaration order.
    Tr4scopeProgram program;
    const std::string base = program.WriteLevel("base.tr4", BuildLevelFile(compared_levels::Base()));
    const std::string copy = program.WriteLevel("copy.tr4", BuildLevelFile(compared_levels::Base()));
    const std::string moved = program.WriteLevel("moved.tr4", BuildLevelFile(ItemMoved()));
    const std::string noLevel = program.WriteLevel("notes.tr4", std::vector<std::uint8_t>(300, 'x'));
};

TEST_F(CompareCommand, SameLevelsExitWith0AndNothingListed) {
    // The base is compared with an identical copy and with itself, the same path given twice.
    for (const std::string& other : {copy, base}) {
        const ProgramResult text = program.Run({"--compare", base, other});
        ASSERT_TRUE(text.exited);
        EXPECT_EQ(text.exitCode, 0) << text.err;
        // When the levels match, the whole standard output is this one line, and the exit code is
        // 0.
        EXPECT_EQ(text.out, "No differences between " + base + " and " + other + ".\n");
        EXPECT_EQ(text.err, "");

        const ProgramResult json = program.Run({"--compare", base, other, "--json"});
        EXPECT_EQ(json.exitCode, 0) << json.err;
        const Json parsed = Json::parse(json.out);
        EXPECT_EQ(parsed["same"], true);
        EXPECT_EQ(parsed["changes"], Json::array());
        // With no differences, the summary is an empty object, not a list of zero counts.
        EXPECT_EQ(parsed["summary"], Json::object());
    }
}

TEST_F(CompareCommand, AMovedItemInWordsAndInJson) {
    const ProgramResult text = program.Run({"--compare", base, moved});
    ASSERT_TRUE(text.exited);
    // Exit code 1 means the levels differ, and standard error stays empty.
    EXPECT_EQ(text.exitCode, 1) << text.err;
    EXPECT_EQ(text.err, "");
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_EQ(lines.size(), 4u) << text.out;
    EXPECT_EQ(lines[0], "Differences between " + base + " and " + moved + ": 1 change");
    // The summary: the kind, its counts, and how many each level holds.
    EXPECT_EQ(lines[1].rfind("  items ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("1 moved"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("6 -> 6"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "");
    // The positions show the move: 2048 + 300 = 2348 and 1536 - 400 = 1136.
    EXPECT_EQ(lines[3], "item 2: moved, position 500 units, (2048, 0, 1536) -> (2348, 0, 1136)");

    // --json is placed before the file names here, so option order is also tested.
    const ProgramResult json = program.Run({"--compare", "--json", base, moved});
    EXPECT_EQ(json.exitCode, 1) << json.err;
    const Json parsed = Json::parse(json.out);
    EXPECT_EQ(parsed["a"], base);
    EXPECT_EQ(parsed["b"], moved);
    EXPECT_EQ(parsed["same"], false);
    EXPECT_EQ(parsed["summary"], Json::parse(R"({"item":{"inA":6,"inB":6,"added":0,"removed":0,"moved":1,
                                                          "changed":0}})"));
    ASSERT_EQ(parsed["changes"].size(), 1u);
    const Json& change = parsed["changes"][0];
    EXPECT_EQ(change["kind"], "item");
    EXPECT_EQ(change["change"], "moved");
    EXPECT_EQ(change["a"], 2);
    EXPECT_EQ(change["b"], 2);
    EXPECT_EQ(change["fields"], Json::array({"position"}));
    EXPECT_EQ(change["distance"], 500.0);
    EXPECT_EQ(change["placeA"], Json::array({2048, 0, 1536}));
    EXPECT_EQ(change["placeB"], Json::array({2348, 0, 1136}));
    EXPECT_EQ(parsed["problemsA"], Json::array());
}

// A square's and a static's index are arrays; an entry that is not in one
// level is null there.
TEST_F(CompareCommand, IndicesOfSeveralPartsAndOfEntriesNotThere) {
    level_writer::Level changed = compared_levels::Base();
    // Two changes are made: one byte of room 0's sector data is set to 255, and the loop below
    // leaves out the last item.
    changed.rooms[0].sectors[(3 * 4 + 3) * 8 + 5] = static_cast<std::uint8_t>(-1);
    std::vector<level_writer::Item> items;
    for (int i = 0; i + 1 < compared_levels::kItems; ++i) items.push_back(compared_levels::BaseItem(i));
    changed.items = level_writer::Items(items);
    const ProgramResult run =
        program.Run({"--compare", base, program.WriteLevel("changed.tr4", BuildLevelFile(changed)), "--json"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const Json changes = Json::parse(run.out)["changes"];
    // The changes come out in a fixed order: the square first, then the item.
    ASSERT_EQ(changes.size(), 2u) << run.out;
    EXPECT_EQ(changes[0]["kind"], "square");
    EXPECT_EQ(changes[0]["a"], Json::array({0, 3, 3}));
    EXPECT_EQ(changes[0]["fields"], Json::array({"floor"}));
    EXPECT_EQ(changes[1]["kind"], "item");
    EXPECT_EQ(changes[1]["change"], "removed");
    EXPECT_EQ(changes[1]["a"], compared_levels::kItems - 1);
    // A removed item has no index in level B, and no distance is given for it.
    EXPECT_TRUE(changes[1]["b"].is_null());
    EXPECT_FALSE(changes[1].contains("distance"));
    EXPECT_EQ(changes[1]["detail"].get<std::string>().rfind("type 9 in room 1 at ", 0), 0u) << changes[1];

    // --names names the removed item's type in its words.
    const std::string table = "9\tLONE_GUIDE\n";
    // The changed level is reused through Path instead of being written again.
    const ProgramResult named = program.Run({"--compare", base, program.Path("changed.tr4"), "--json", "--names",
                                             program.WriteLevel("names.tsv", {table.begin(), table.end()})});
    EXPECT_EQ(named.exitCode, 1) << named.err;
    const Json namedChanges = Json::parse(named.out)["changes"];
    ASSERT_EQ(namedChanges.size(), 2u) << named.out;
    EXPECT_EQ(namedChanges[1]["detail"].get<std::string>().rfind("type 9 LONE_GUIDE in room 1 at ", 0), 0u)
        << namedChanges[1];
}

TEST_F(CompareCommand, TroubleExitsWith2AndNamesTheFile) {
    const std::string missing = program.Path("missing.tr4");
    // The broken file appears second, then first, then a missing file. In each case the error must
    // name the file at fault.
    for (const auto& [a, b, named] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {base, noLevel, noLevel}, {noLevel, base, noLevel}, {missing, base, missing}}) {
        SCOPED_TRACE(a + " " + b);
        const ProgramResult text = program.Run({"--compare", a, b});
        ASSERT_TRUE(text.exited);
        EXPECT_EQ(text.exitCode, 2);
        EXPECT_EQ(text.out, "");
        EXPECT_NE(text.err.find(named), std::string::npos) << text.err;

        const ProgramResult json = program.Run({"--compare", a, b, "--json"});
        EXPECT_EQ(json.exitCode, 2);
        const Json parsed = Json::parse(json.out);
        EXPECT_NE(parsed["error"].get<std::string>().find(named), std::string::npos) << json.out;
        // When a file cannot be read, the JSON output holds only the error and no "same".
        EXPECT_FALSE(parsed.contains("same"));
    }
    // A failed write of the result is trouble too, with exit code 2, even when the levels differ.
    const ProgramResult full = program.Run({"--compare", base, moved}, RunOptions{.standardOutputPath = "/dev/full"});
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_NE(full.err.find("cannot write"), std::string::npos) << full.err;
}

// Each file is compared with the one before it, a line each in order; the
// worst pair gives the exit code.
TEST_F(CompareCommand, SeveralFilesGiveJsonLines) {
    // The four files give three pairs: base with moved, which differ; moved with moved, which
    // match; and moved with copy, which differ. The worst result is "different", so the exit code
    // is 1.
    const ProgramResult run = program.Run({"--compare", "--json", base, moved, moved, copy});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // Each pair's "a" is the earlier of its two files.
    const std::vector<std::pair<std::string, bool>> expected{{base, false}, {moved, true}, {moved, false}};
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Json line = Json::parse(lines[l]);
        EXPECT_EQ(line["a"], expected[l].first) << l;
        EXPECT_EQ(line["same"], expected[l].second) << l;
    }

    // Both pairs involve the broken file, so both lines report an error, and the exit code is 2.
    const ProgramResult troubled = program.Run({"--compare", "--json", base, noLevel, copy});
    EXPECT_EQ(troubled.exitCode, 2);
    const std::vector<std::string> troubledLines = Lines(troubled.out);
    ASSERT_EQ(troubledLines.size(), 2u) << troubled.out;
    for (const std::string& line : troubledLines) EXPECT_TRUE(Json::parse(line).contains("error")) << line;
    EXPECT_NE(troubled.err.find(noLevel), std::string::npos) << troubled.err;
}

}  // namespace
