// --list on small files whose squares all name one long trigger: the list
// is written as it is made and stops at a bound proportional to the
// level's data, as valid JSON whose rows are the level's own, with a
// warning naming what was left out and exit 1. A level whose lists fit
// the bound is listed whole. Time and memory are measured in the
// benchmarks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostile_levels.h"
#include "tr4scope_program.h"

namespace {

using Json = nlohmann::ordered_json;

// Bytes of JSON a list may take for each byte of the level's data.
constexpr std::uint64_t kBytesPerLevelByte = 64;

// The actions of the writer's shared trigger: items 0, 1, 2, ...
void ExpectTheTriggersActions(const Json& actions, std::size_t all) {
    ASSERT_TRUE(actions.is_array());
    ASSERT_GT(actions.size(), 0u);
    ASSERT_LE(actions.size(), all);
    for (const std::size_t a : {std::size_t{0}, actions.size() / 2, actions.size() - 1})
        EXPECT_EQ(actions[a], (Json{{"action", "item"}, {"parameter", a % 1024}})) << "action " << a;
}

struct ListCase {
    std::string name;
    std::vector<std::string> args;  // after --list KIND LEVEL
    const char* rows;               // the name the warning gives the rows
    // Checks row `index` of the list (its x and z from its place: one room,
    // 256 squares along z).
    std::function<void(const Json& row, std::size_t index)> row;
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<ListCase> Cases() {
    constexpr std::size_t kActions = 60000;
    const auto place = [](const Json& row, std::size_t index) {
        EXPECT_EQ(row["x"], index / 256);
        EXPECT_EQ(row["z"], index % 256);
    };
    return {
        {"Triggers",
         {"triggers"},
         "triggers",
         [=](const Json& row, std::size_t index) {
             EXPECT_EQ(row["room"], 0);
             place(row, index);
             EXPECT_EQ(row["kind"], "trigger");
             ExpectTheTriggersActions(row["actions"], kActions);
         }},
        {"TriggersOfRoom0",
         {"triggers", "--room", "0"},
         "triggers",
         [=](const Json& row, std::size_t index) {
             place(row, index);
             ExpectTheTriggersActions(row["actions"], kActions);
         }},
        {"Squares",
         {"squares", "--room", "0"},
         "squares",
         [=](const Json& row, std::size_t index) {
             place(row, index);
             ASSERT_EQ(row["entries"].size(), 1u);
             EXPECT_EQ(row["entries"][0]["name"], "trigger");
             ExpectTheTriggersActions(row["entries"][0]["actions"], kActions);
         }},
    };
}

class HostileList : public ::testing::TestWithParam<ListCase> {};

TEST_P(HostileList, StopsAtItsBoundAsValidJsonAndSaysWhatWasLeftOut) {
    const ListCase& c = GetParam();
    Tr4scopeProgram program;
    const level_writer::HostileLevel hostile = level_writer::SharedTrigger(256, 256, 60000);
    const std::string level = program.WriteLevel("shared.tr4", level_writer::BuildLevelFile(hostile.level));
    const std::uint64_t levelData = level_writer::BuildLevelData(hostile.level).size();

    std::vector<std::string> args{"--list", c.args[0], level};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    const ProgramResult run = program.Run(args);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1) << run.err;

    // "the list stopped at N bytes (...): M of the 65536 ROWS are left out,
    // and the last one listed is cut short"
    const std::string said = "the list stopped at ";
    const std::size_t at = run.err.find(said);
    ASSERT_NE(at, std::string::npos) << run.err;
    const std::uint64_t bound = std::stoull(run.err.substr(at + said.size()));
    EXPECT_EQ(bound, kBytesPerLevelByte * levelData);
    EXPECT_GE(run.out.size(), bound);
    EXPECT_LE(run.out.size(), bound + 1024) << "the rows stop at the bound and are closed";

    const Json list = Json::parse(run.out);
    ASSERT_TRUE(list.is_array());
    ASSERT_GT(list.size(), 1u);
    EXPECT_LT(list.size(), 65536u);
    const std::string leftOut = std::to_string(65536 - list.size()) + " of the 65536 " + c.rows + " are left out";
    EXPECT_NE(run.err.find(leftOut), std::string::npos) << run.err;
    for (const std::size_t index : {std::size_t{0}, list.size() - 2}) {
        SCOPED_TRACE("row " + std::to_string(index));
        c.row(list[index], index);
        const Json& actions = c.args[0] == "squares" ? list[index]["entries"][0]["actions"] : list[index]["actions"];
        EXPECT_EQ(actions.size(), 60000u) << "a row before the last is whole";
    }
    // The last row stops inside its actions, which the warning says.
    c.row(list.back(), list.size() - 1);
    EXPECT_NE(run.err.find("the last one listed is cut short"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileList, ::testing::ValuesIn(Cases()),
                         [](const auto& testInfo) { return testInfo.param.name; });

// The same sharing with a trigger of one action: every square and trigger
// fits the bound, and is listed.
TEST(BoundedList, ALevelWhoseListsFitIsListedWhole) {
    Tr4scopeProgram program;
    const level_writer::HostileLevel hostile = level_writer::SharedTrigger(256, 256, 1);
    const std::string level = program.WriteLevel("shared.tr4", level_writer::BuildLevelFile(hostile.level));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--list", "triggers", level},
                                                 std::vector<std::string>{"--list", "squares", level, "--room", "0"}}) {
        SCOPED_TRACE(args[1]);
        const ProgramResult run = program.Run(args);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("left out"), std::string::npos) << run.err;
        const Json list = Json::parse(run.out);
        ASSERT_EQ(list.size(), 65536u);
        const Json& last = list.back();
        EXPECT_EQ(last["x"], 255);
        EXPECT_EQ(last["z"], 255);
        EXPECT_EQ(args[1] == "squares" ? last["entries"][0]["actions"] : last["actions"],
                  Json::parse(R"([{"action":"item","parameter":0}])"));
    }
}

}  // namespace
