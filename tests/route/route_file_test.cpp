// The route file: a route saved and read back equal (keys this program
// does not know kept), a route another program wrote with the least it
// needs, and every kind of bad file refused with a message naming where.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "route/route_file.h"

namespace {

using route::Json;
using route::Route;
using route::Waypoint;
using route::WaypointKind;

// One waypoint of each of the five kinds, with values at the ends of their ranges: the least and
// greatest 32-bit coordinates, mesh 65535, a square column of 4294967295 and a negative type.
// There is also a note with a newline, quotes and multibyte UTF-8, plus unknown keys on the route,
// the level and a waypoint, so the round trip checks each.
Route EveryKindRoute() {
    Route r;
    // The 64-character string satisfies the 64-hexadecimal-digit rule that the bad-file cases
    // check for level.sha256.
    r.level = route::LevelName{"city.tr4", std::string(64, 'a'), Json::object()};
    r.level->unknown["folder"] = "levels";
    Waypoint item;
    item.kind = WaypointKind::Item;
    item.room = 2;
    item.position = {1536, -256, 2560};
    item.item = 12;
    item.type = -7;
    item.title = "Golden key";
    item.note = "behind the crate\nsecond line, \"quoted\", caf\xC3\xA9";
    item.colour = route::Colour{255, 204, 0};
    item.done = true;
    item.unknown["speedrun"] = Json{{"split", 3}, {"frames", Json::array({1, 2})}};
    Waypoint placed;
    placed.kind = WaypointKind::Static;
    placed.room = 0;
    // The least int is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // an int before negation.
    placed.position = {-2147483647 - 1, 2147483647, 0};
    placed.index = 4;
    placed.mesh = 65535;
    Waypoint square;
    square.kind = WaypointKind::Square;
    square.room = 70000;  // names no room of any level: kept all the same
    square.square = {3, 4294967295u};
    Waypoint trigger;
    trigger.kind = WaypointKind::Trigger;
    trigger.square = {0, 1};
    Waypoint point;
    point.kind = WaypointKind::Point;
    point.room = 1;
    point.position = {10, 20, 30};
    point.title = "ledge";
    r.waypoints = {item, placed, square, trigger, point};
    r.unknown["author"] = "tester";
    return r;
}

TEST(RouteFile, SavedAndReadBackEqualWithTheKeysItDoesNotKnow) {
    const Route original = EveryKindRoute();
    const std::string text = route::RouteText(original);
    const base::Result<Route> read = route::ReadRoute(text);
    // On failure, prints both the error and the text that failed to read.
    ASSERT_TRUE(read) << read.error() << "\n" << text;
    EXPECT_EQ(*read, original);
    // Written again, the text is the same: nothing is lost or reordered.
    EXPECT_EQ(route::RouteText(*read), text);

    // Through a file, by the replacing writer.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tr4scope_route_file_test";
    // The folder is removed only when every ASSERT passes, since a failing ASSERT returns from the
    // test before remove_all.
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "walk.tr4route").string();
    std::string error;
    ASSERT_TRUE(route::SaveRouteFile(path, original, &error)) << error;
    const base::Result<Route> loaded = route::LoadRouteFile(path);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(*loaded, original);
    std::filesystem::remove_all(folder);
}

TEST(RouteFile, OneWaypointALineWithTheRoutesKeysFirst) {
    const std::string text = route::RouteText(EveryKindRoute());
    // rfind with position 0 can match only at 0, so this is a starts-with test on the opening keys
    // in their fixed order.
    EXPECT_EQ(text.rfind("{\n  \"format\": \"tr4scope-route\",\n  \"version\": 1,\n  \"level\": ", 0), 0u) << text;
    // The last waypoint stands on its own line, directly before the closing bracket, with its keys
    // in fixed order; fields left empty, such as an item index or colour, are not written.
    EXPECT_NE(text.find("\n    {\"kind\":\"point\",\"room\":1,\"position\":[10,20,30],\"title\":\"ledge\"}\n  ]"),
              std::string::npos)
        << text;
}

TEST(RouteFile, ReadsARouteWithOnlyTheKeysItNeeds) {
    const base::Result<Route> read = route::ReadRoute(R"({"format": "tr4scope-route", "version": 1, "waypoints": [
        {"kind": "item", "room": 3, "position": [1.4, -2.6, 3e3], "item": 9},
        {"kind": "static", "room": 0, "position": [0, 0, 0], "index": 2},
        {"kind": "trigger", "room": 1, "position": [0, 0, 0], "square": [5, 6.0]},
        {"kind": "point", "room": 4, "position": [7, 8, 9], "item": "kept, not an item's key here"}]})");
    ASSERT_TRUE(read) << read.error();
    EXPECT_FALSE(read->level);
    ASSERT_EQ(read->waypoints.size(), 4u);
    const Waypoint& item = read->waypoints[0];
    EXPECT_EQ(item.kind, WaypointKind::Item);
    EXPECT_EQ(item.room, 3u);
    // Coordinates round to the nearest unit rather than truncating: 1.4 becomes 1, -2.6 becomes -3
    // and 3e3 becomes 3000.
    EXPECT_EQ(item.position, (route::Position{1, -3, 3000}));  // rounded to file units
    EXPECT_EQ(item.item, 9u);
    EXPECT_FALSE(item.type);
    EXPECT_TRUE(item.title.empty());
    EXPECT_FALSE(item.colour);
    EXPECT_FALSE(item.done);
    EXPECT_EQ(read->waypoints[1].index, 2u);
    EXPECT_FALSE(read->waypoints[1].mesh);
    // 6.0 counts as a whole number, so it is accepted as a square coordinate.
    EXPECT_EQ(read->waypoints[2].square, (std::array<std::uint32_t, 2>{5, 6}));
    // "item" is not a key of a point, so it is kept among the unknown keys with its text value.
    EXPECT_EQ(read->waypoints[3].unknown, (Json{{"item", "kept, not an item's key here"}}));
}

std::string WithWaypoint(const std::string& waypoint) {
    return R"({"format": "tr4scope-route", "version": 1, "waypoints": [)" + waypoint + "]}";
}

// Gives depth opening brackets then as many closing ones: 3 gives "[[[]]]".
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// Gives count zeros joined by commas: 3 gives "0,0,0".
std::string ManyZeros(std::size_t count) {
    std::string text;
    for (std::size_t n = 0; n < count; ++n) text += n ? ",0" : "0";
    return text;
}

// Gives a whole route of count minimal point waypoints, for testing the waypoint bound.
std::string ManyWaypoints(std::size_t count) {
    std::string text = R"({"format": "tr4scope-route", "version": 1, "waypoints": [)";
    for (std::size_t n = 0; n < count; ++n)
        text += (n ? "," : "") + std::string(R"({"kind":"point","room":0,"position":[0,0,0]})");
    return text + "]}";
}

TEST(RouteFile, RefusesBadFilesSayingWhereAndWhy) {
    struct Case {
        const char* label;
        std::string text;
        std::string said;  // a part of the message
    };
    const std::string pointAt = R"({"kind": "point", "room": 0, "position": )";
    // The limit cases sit just past each bound: one waypoint too many, kMostValues zeros on top of
    // the route's other values, and a note of kMostRouteBytes bytes plus the text around it. 1e300
    // parses as JSON and then fails the 32-bit check, while 1e999 fails the parse itself.
    const Case cases[] = {
        {"not JSON", "tr4 level bytes", "the file is not JSON: parse error at line 1, column 3"},
        {"cut short", R"({"format": "tr4scope-route", "version": 1, "waypoints": [)", "the file is not JSON"},
        {"an array", "[1, 2]", "not a tr4scope route"},
        {"another format", R"({"format": "other-route", "version": 1, "waypoints": []})", "not a tr4scope route"},
        {"a newer version", R"({"format": "tr4scope-route", "version": 2, "waypoints": []})",
         "\"version\" is 2: this tr4scope reads routes of version 1"},
        {"no version", R"({"format": "tr4scope-route", "waypoints": []})", "\"version\" is missing"},
        {"no waypoints", R"({"format": "tr4scope-route", "version": 1})", "needs \"waypoints\""},
        {"waypoints not an array", R"({"format": "tr4scope-route", "version": 1, "waypoints": {}})",
         "waypoints: must be an array"},
        {"a waypoint not an object", WithWaypoint("3"), "waypoints[0]: must be an object"},
        {"an unknown kind", WithWaypoint(R"({"kind": "door", "room": 0, "position": [0, 0, 0]})"),
         "waypoints[0].kind: must be \"item\", \"static\", \"square\", \"trigger\" or \"point\", not \"door\""},
        {"no room", WithWaypoint(R"({"kind": "point", "position": [0, 0, 0]})"), "waypoints[0]: needs \"room\""},
        {"a negative room", WithWaypoint(R"({"kind": "point", "room": -1, "position": [0, 0, 0]})"),
         "waypoints[0].room: must be a whole number from 0 to 4294967295"},
        {"a room past any range", WithWaypoint(R"({"kind": "point", "room": 1e20, "position": [0, 0, 0]})"),
         "waypoints[0].room: must be a whole number"},
        {"a room with a fraction", WithWaypoint(R"({"kind": "point", "room": 1.5, "position": [0, 0, 0]})"),
         "waypoints[0].room: must be a whole number"},
        {"two coordinates", WithWaypoint(pointAt + "[0, 0]}"),
         "waypoints[0].position: must be an array of three numbers"},
        {"a coordinate past 32 bits", WithWaypoint(pointAt + "[0, 1e300, 0]}"),
         "waypoints[0].position[1]: must be a number of file units within 32 bits"},
        {"a coordinate past any number", WithWaypoint(pointAt + "[0, 0, 1e999]}"), "the file is not JSON"},
        {"a coordinate as text", WithWaypoint(pointAt + R"([0, 0, "1"]})"), "waypoints[0].position[2]"},
        {"an item without its index", WithWaypoint(R"({"kind": "item", "room": 0, "position": [0, 0, 0]})"),
         "waypoints[0]: needs \"item\""},
        {"a type past 16 bits",
         WithWaypoint(R"({"kind": "item", "room": 0, "position": [0, 0, 0], "item": 1, "type": 40000})"),
         "waypoints[0].type: must be a whole number from -32768 to 32767"},
        {"a square of three",
         WithWaypoint(R"({"kind": "square", "room": 0, "position": [0, 0, 0], "square": [1, 2, 3]})"),
         "waypoints[0].square: must be an array of two numbers"},
        {"a colour by name", WithWaypoint(pointAt + R"([0, 0, 0], "colour": "red"})"),
         "waypoints[0].colour: must be a colour \"#rrggbb\""},
        {"done as text", WithWaypoint(pointAt + R"([0, 0, 0], "done": "yes"})"), "waypoints[0].done: must be true"},
        {"a note not UTF-8", WithWaypoint(pointAt + "[0, 0, 0], \"note\": \"caf\xE9\"}"), "ill-formed UTF-8"},
        {"a sha256 too short",
         R"({"format": "tr4scope-route", "version": 1, "level": {"sha256": "abc"}, "waypoints": []})",
         "level.sha256: must be 64 hexadecimal digits"},
        {"nesting too deep", WithWaypoint(pointAt + "[0, 0, 0], \"more\": " + Nested(100000) + "}"),
         "nested more than 64 deep"},
        {"too many waypoints", ManyWaypoints(route::kMostWaypoints + 1), "more than 100000 waypoints"},
        {"too many values", WithWaypoint(pointAt + "[0, 0, 0], \"more\": [" + ManyZeros(route::kMostValues) + "]}"),
         "more than 4000000 values"},
        {"too many bytes",
         WithWaypoint(pointAt + "[0, 0, 0], \"note\": \"" + std::string(route::kMostRouteBytes, 'x') + "\"}"),
         "a route is read up to 16 MiB"},
    };
    // Each case must fail with the expected fragment in its message. A case that reads
    // successfully stops the whole test at the ASSERT, so the cases after it do not run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const base::Result<Route> read = route::ReadRoute(c.text);
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().find(c.said), std::string::npos) << read.error();
    }
}

TEST(RouteFile, ReadsTheMostWaypointsItTakes) {
    // Exactly kMostWaypoints reads, so the bound is inclusive.
    const base::Result<Route> read = route::ReadRoute(ManyWaypoints(route::kMostWaypoints));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->waypoints.size(), route::kMostWaypoints);
}

TEST(RouteFile, SaysWhyAFileCannotBeRead) {
    const base::Result<Route> none = route::LoadRouteFile("/nonexistent/folder/walk.tr4route");
    ASSERT_FALSE(none);
    // A missing path gives the system's message for a file that does not exist; for a folder the
    // test asks only that some message is given.
    EXPECT_EQ(none.error(), "No such file or directory");
    const base::Result<Route> folder = route::LoadRouteFile("/");
    ASSERT_FALSE(folder);
    EXPECT_FALSE(folder.error().empty());
}

// The byte 0xFF is not valid UTF-8, so the title is written with U+FFFD, whose UTF-8 bytes are EF
// BF BD. The text still reads back, but with the replacement character in place of the byte.
TEST(RouteFile, WritesTextThatIsNotUtf8AsReplacementCharacters) {
    Route r;
    Waypoint point;
    point.title = "bad \xFF byte";
    r.waypoints = {point};
    const base::Result<Route> read = route::ReadRoute(route::RouteText(r));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->waypoints[0].title, "bad \xEF\xBF\xBD byte");
}

}  // namespace
