// The route's commands on a level of known items and on a changed copy of
// it: --route-check's JSON and exit codes, --list route's lengths along the
// route, and --view --route drawing the route's line where it projects.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "png_reader.h"
#include "route_level.h"
#include "tr4scope_program.h"

namespace {

using namespace route_level;

// Writes a position as a JSON array, used both to build route files and to parse expected values,
// so comparisons happen as JSON rather than as text.
std::string Place(const route::Position& p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
}

// Items 0 to 3 of the original level in order, and the trigger's square.
std::string RouteText() {
    // An item waypoint records room 0, its place, its index in the level and its type.
    const auto item = [](int index, int type, const route::Position& at) {
        return R"({"kind": "item", "room": 0, "position": )" + Place(at) + R"(, "item": )" + std::to_string(index) +
               R"(, "type": )" + std::to_string(type) + "}";
    };
    // A waypoint on a trigger stands at the centre of its 1024-unit square: square 3 gives 3 *
    // 1024 + 512 = 3584.
    const route::Position trigger{kTriggerX * 1024 + 512, 0, kTriggerZ * 1024 + 512};
    // A version-1 route with five waypoints: items 0 to 3, then the trigger.
    return R"({"format": "tr4scope-route", "version": 1, "waypoints": [)" + item(0, kTypeA, kA) + ", " +
           item(1, kTypeB, kB) + ", " + item(2, kTypeC, kC) + ", " + item(3, kTypeA, kD) +
           R"(, {"kind": "trigger", "room": 0, "position": )" + Place(trigger) + R"(, "square": [)" +
           std::to_string(kTriggerX) + ", " + std::to_string(kTriggerZ) + "]}]}";
}

class RouteCommands : public testing::Test {
protected:
    // Each test gets both levels and the route file written fresh into the program's scratch
    // space.
    void SetUp() override {
        original = program.WriteLevel("original.tr4", level_writer::BuildLevelFile(Description(Version::Original)));
        changed = program.WriteLevel("changed.tr4", level_writer::BuildLevelFile(Description(Version::Changed)));
        routePath = program.Path("walk.tr4route");
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before any run reads it.
        std::ofstream(routePath) << RouteText();
    }

    Tr4scopeProgram program;
    std::string original, changed, routePath;
};

TEST_F(RouteCommands, RouteCheckSaysWhatBecameOfEachWaypointAndExitsOneWhenOneIsMissing) {
    const ProgramResult same = program.Run({"--route-check", routePath, original});
    ASSERT_TRUE(same.exited);
    EXPECT_EQ(same.exitCode, 0) << same.err;
    for (const auto& waypoint : nlohmann::json::parse(same.out)) EXPECT_EQ(waypoint["status"], "found") << waypoint;

    const ProgramResult other = program.Run({"--route-check", routePath, changed});
    ASSERT_TRUE(other.exited);
    // One missing waypoint is enough for exit code 1, even though the others are moved or found.
    EXPECT_EQ(other.exitCode, 1) << other.err;
    const nlohmann::json checked = nlohmann::json::parse(other.out);
    ASSERT_EQ(checked.size(), 5u) << other.out;
    const char* statuses[] = {"moved", "moved", "missing", "found", "found"};
    for (std::size_t n = 0; n < checked.size(); ++n) {
        EXPECT_EQ(checked[n]["index"], n);
        EXPECT_EQ(checked[n]["status"], statuses[n]) << checked[n];
    }
    // A moved waypoint reports both its saved place and its new one, here shifted by kItemMove
    // along x.
    EXPECT_EQ(checked[0]["saved"], nlohmann::json::parse(Place(kA)));
    EXPECT_EQ(checked[0]["now"], nlohmann::json::parse(Place({kA.x + kItemMove, kA.y, kA.z})));
    EXPECT_EQ(checked[2]["now"], nlohmann::json::parse(Place(kC))) << "a missing waypoint keeps its place";
    EXPECT_EQ(checked[0]["kind"], "item");
    EXPECT_EQ(checked[4]["kind"], "trigger");
    // One waypoint a line.
    EXPECT_EQ(std::count(other.out.begin(), other.out.end(), '\n'), 7) << other.out;

    // Trouble: a route of another version, a level that is not there.
    const std::string newer = program.Path("newer.tr4route");
    std::ofstream(newer) << R"({"format": "tr4scope-route", "version": 2, "waypoints": []})";
    // Four faulty inputs: a newer route version, a missing route file, a missing level file, and
    // no level argument at all. Each must exit 2 with empty stdout and a non-empty stderr.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--route-check", newer, original},
          std::vector<std::string>{"--route-check", program.Path("none.tr4route"), original},
          std::vector<std::string>{"--route-check", routePath, program.Path("none.tr4")},
          std::vector<std::string>{"--route-check", routePath}}) {
        const ProgramResult run = program.Run(args);
        EXPECT_EQ(run.exitCode, 2) << args[1] << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_FALSE(run.err.empty());
    }
    // The message must name the one version that is read.
    EXPECT_NE(program.Run({"--route-check", newer, original}).err.find("reads routes of version 1"), std::string::npos);
}

TEST_F(RouteCommands, ListRouteGivesEachWaypointItsLengthAlongTheRoute) {
    const ProgramResult run = program.Run({"--list", "route", routePath, original});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json listed = nlohmann::json::parse(run.out);
    ASSERT_EQ(listed.size(), 5u);
    const route::Position places[] = {kA, kB, kC, kD, {kTriggerX * 1024 + 512, 0, kTriggerZ * 1024 + 512}};
    double along = 0;
    for (std::size_t n = 0; n < listed.size(); ++n) {
        SCOPED_TRACE(n);
        // Only x and z count toward the distance, not height. A step of 3072 in x and 4096 in z
        // adds 5120 units, or 5 squares.
        if (n > 0) along += std::hypot(places[n].x - places[n - 1].x, places[n].z - places[n - 1].z);
        EXPECT_NEAR(listed[n]["along"].get<double>(), along, 0.05);
        EXPECT_NEAR(listed[n]["alongSquares"].get<double>(), along / 1024, 0.005);
        EXPECT_EQ(listed[n]["position"], nlohmann::json::parse(Place(places[n])));
    }
    // The route file puts every item in room 0, so room 1 here can only come from the level.
    EXPECT_EQ(listed[1]["room"], 1);
    // The first waypoint has no leg before it.
    EXPECT_EQ(listed[0]["leg"], 0.0);

    // With only the route and no level, this is a usage error with exit code 2.
    const ProgramResult wrong = program.Run({"--list", "route", routePath});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("--list route needs ROUTE and the level FILE"), std::string::npos) << wrong.err;
}

// A picture aimed at the middle of the first leg (raised as the route is
// drawn) shows the route's orange at its centre; without --route it does not.
TEST_F(RouteCommands, ViewDrawsTheRoutesLineWhereItProjects) {
    // The target is the midpoint of the first leg, raised 128 units to where the line is drawn.
    // The eye sits 6000 units above and 3000 back in z, so the line projects onto the picture's
    // centre.
    const float midX = (kA.x + kB.x) / 2.0f, midZ = (kA.z + kB.z) / 2.0f, raised = -128.0f;
    const std::string target = std::to_string(midX) + "," + std::to_string(raised) + "," + std::to_string(midZ);
    const std::string eye = std::to_string(midX) + ",-6000," + std::to_string(midZ - 3000);
    const auto draw = [&](bool withRoute) {
        std::vector<std::string> args{"--view", original,  "--level", "--out", program.Path("route.png"),
                                      "--size", "200x150", "--eye",   eye,     "--target",
                                      target};
        if (withRoute) args.insert(args.end(), {"--route", routePath});
        const ProgramResult run = program.Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ReadPng(program.Path("route.png"));
    };
    // Counts orange pixels in the 5 x 5 block around the centre: for 200 x 150 that is x 98..102
    // and y 73..77. Orange here means red above 245, green between 130 and 150, and blue below 40.
    const auto orangeNearCentre = [](const PngPicture& picture) {
        int found = 0;
        for (int y = picture.height / 2 - 2; y <= picture.height / 2 + 2; ++y) {
            for (int x = picture.width / 2 - 2; x <= picture.width / 2 + 2; ++x) {
                const std::uint32_t pixel = picture.At(x, y);
                const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
                found += r > 245 && g > 130 && g < 150 && b < 40 ? 1 : 0;
            }
        }
        return found;
    };
    EXPECT_EQ(orangeNearCentre(draw(false)), 0);
    EXPECT_GT(orangeNearCentre(draw(true)), 0);

    // Framed without --eye, the picture takes in a waypoint far outside the
    // level: the level covers less of it.
    const std::string far = program.Path("far.tr4route");
    // The second point lies far beyond the level, so framing must take in a much larger area.
    std::ofstream(far) << R"({"format": "tr4scope-route", "version": 1, "waypoints": [
        {"kind": "point", "room": 0, "position": [1536, 0, 1536]},
        {"kind": "point", "room": 0, "position": [60000, 0, 60000]}]})";
    const auto levelPixels = [&](bool withRoute) {
        std::vector<std::string> args{"--view", original, "--level", "--out", program.Path("far.png"),
                                      "--size", "160x120"};
        if (withRoute) args.insert(args.end(), {"--route", far});
        const ProgramResult run = program.Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const PngPicture picture = ReadPng(program.Path("far.png"));
        int count = 0;
        for (std::uint32_t pixel : picture.pixels) {
            const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // Pixels in the 0x303030 background and the route's orange are not counted, so only
            // level pixels are counted.
            const bool background = (pixel & 0xFFFFFFu) == 0x303030u;
            const bool orange = r > 245 && g > 130 && g < 150 && b < 40;
            count += !background && !orange ? 1 : 0;
        }
        return count;
    };
    const int alone = levelPixels(false);
    EXPECT_GT(alone, 0);
    // Taking in the far waypoint must shrink the level to under a quarter of the pixels it covers
    // alone.
    EXPECT_LT(levelPixels(true), alone / 4);
    // --route combined with --moveable is refused as a usage error.
    const ProgramResult refused =
        program.Run({"--view", original, "--moveable", "0", "--out", program.Path("x.png"), "--route", far});
    EXPECT_EQ(refused.exitCode, 2);
}

}  // namespace
