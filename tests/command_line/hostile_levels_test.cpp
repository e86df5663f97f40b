// Small files that claim much or hide their rooms, through --view, --pick,
// --thumbnail and --info: each ends with a picture and its exit code, says
// once what it left out or resolved, and holds no more than a level can
// need. Their time and memory are measured in the benchmarks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hostile_levels.h"
#include "json_value.h"
#include "png_reader.h"
#include "tr4scope_program.h"
#include "world/world.h"
#include "world/world_problems.h"
#include "world_render/room_visibility.h"
#include "world_render/world_layout.h"

namespace {

// The view's background colour; the test counts any pixel of another colour as drawn.
constexpr std::uint32_t kBackground = 0xFF303030u;

// One hostile level, and the warning every command must give for it.
struct HostileCase {
    std::string name;
    std::function<level_writer::HostileLevel()> make;
    std::string_view problem;                            // the start of a line both --view and --info list
    bool listedByInfo = true;                            // false: the level view's own, which --info does not draw
    std::function<void(const JsonValue& level)> counts;  // --info's "level" object; may be empty
};

// Gives the test framework the case's name to print, instead of a dump of its function members.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// kMostPlacements as a double, the form the --info counts below are compared with.
constexpr double kMost = static_cast<double>(world::kMostPlacements);

// The counts show what each level resolves to: a ring of 2 rooms gives 1 alternate room and a ring
// of 20000 gives 10000, while statics and items past the limit are both cut to exactly
// kMostPlacements.
std::vector<HostileCase> Cases() {
    using namespace level_writer;
    return {
        {"TwoRoomsNameEachOther", [] { return AlternateRing(2); }, world::problem::kAlternateRoomPaired, true,
         [](const JsonValue& level) { EXPECT_EQ(level["alternateRooms"].number, 1); }},
        {"ARingOfTwentyThousandRooms", [] { return AlternateRing(20000); }, world::problem::kAlternateRoomPaired, true,
         [](const JsonValue& level) { EXPECT_EQ(level["alternateRooms"].number, 10000); }},
        {"StaticsPastTheLimit", [] { return StaticFlood(2, 65535); }, world::problem::kStaticsPastLimit, true,
         [](const JsonValue& level) { EXPECT_EQ(level["placedStatics"].number, kMost); }},
        {"ItemsPastTheLimit", [] { return MarkerFlood(static_cast<std::uint32_t>(world::kMostPlacements + 1000)); },
         world::problem::kItemsPastLimit, true,
         [](const JsonValue& level) { EXPECT_EQ(level["items"].number, kMost); }},
        {"AMoveableOfManyMeshesPlacedByManyItems",
         [] { return PosedMeshFlood(3, 30000); },
         world_render::problem::kPlacedBudgetSpent,
         false,
         {}},
        {"FacesOnMorePagesThanTheViewHolds",
         [] { return PageBomb16(world_render::kMostPageLayers + 8); },
         world_render::problem::kPagesPastLimit,
         false,
         {}},
        {"ARoomOfTooManyOpenings",
         [] { return OpeningFlood(static_cast<std::uint16_t>(world::kMostRoomOpenings + 1)); },
         world_render::problem::kOpeningsUntrusted,
         false,
         {}},
    };
}

// rfind with position 0 only tests a match at the start of each line.
bool HasLineStartingWith(const std::vector<std::string>& lines, std::string_view start) {
    for (const std::string& line : lines) {
        if (line.rfind(start, 0) == 0) return true;
    }
    return false;
}

// Splits standard error on newlines and keeps each line that starts with the warning prefix, with
// the prefix removed.
std::vector<std::string> Warnings(const std::string& err) {
    std::vector<std::string> lines;
    const std::string prefix = "tr4scope: warning: ";
    std::size_t at = 0;
    while (at < err.size()) {
        // A last line with no newline ends at the text's end, because find gives npos and min
        // clips it to the size.
        const std::size_t end = std::min(err.find('\n', at), err.size());
        const std::string line = err.substr(at, end - at);
        if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
        // After the last line `at` passes the size, which ends the loop.
        at = end + 1;
    }
    return lines;
}

class HostileLevel : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileLevel, EachCommandEndsAndSaysWhatWasLeftOutOrResolved) {
    const HostileCase& c = GetParam();
    Tr4scopeProgram program;
    const level_writer::HostileLevel hostile = c.make();
    // The level is built with the hostile level's damage, so the file is what the hostile writer
    // made, not a clean build.
    const std::string level =
        program.WriteLevel("hostile.tr4", level_writer::BuildLevelFile(hostile.level, hostile.damage));

    const std::string picture = program.Path("view.png");
    // --view must still exit 0 and warn about the level's problem, with a picture that is not all
    // background.
    const ProgramResult view = program.Run({"--view", level, "--level", "--out", picture, "--size", "160x120"});
    ASSERT_EQ(view.exitCode, 0) << view.err;
    EXPECT_TRUE(HasLineStartingWith(Warnings(view.err), c.problem)) << view.err;
    const PngPicture png = ReadPng(picture);
    int drawn = 0;
    for (std::uint32_t pixel : png.pixels) drawn += pixel != kBackground ? 1 : 0;
    EXPECT_GT(drawn, 0) << "something is drawn";

    // The pick is at the picture's centre, 80,60 of 160x120.
    const ProgramResult pick = program.Run({"--pick", level, "--at", "80,60", "--size", "160x120"});
    ASSERT_EQ(pick.exitCode, 0) << pick.err;
    EXPECT_TRUE(HasLineStartingWith(Warnings(pick.err), c.problem)) << pick.err;

    const ProgramResult thumbnail = program.Run({"--thumbnail", "-s", "128", level, program.Path("thumbnail.png")});
    // Only the thumbnail's exit code is checked.
    EXPECT_EQ(thumbnail.exitCode, 0) << thumbnail.err;

    const ProgramResult info = program.Run({"--info", level});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const JsonValue json = ParseJson(info.out);
    std::vector<std::string> problems;
    for (const JsonValue& line : json["problems"].items) problems.push_back(line.text);
    // The comparison is an equality, so a problem --info does not list must be absent from it, not
    // just allowed to be absent.
    EXPECT_EQ(HasLineStartingWith(problems, c.problem), c.listedByInfo) << info.out.substr(0, 2000);
    // Cases with no counts skip this check.
    if (c.counts) c.counts(json["level"]);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileLevel, ::testing::ValuesIn(Cases()),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
