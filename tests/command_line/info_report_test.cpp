/*
 * Checks the JSON text the info report builds, reading each result back with ParseJson so that it
 * must be valid JSON as well as match. JsonString is tested on escapes, valid multi-byte text and
 * broken byte sequences. FormatInfoJson gets a hand-built LevelInfo and is checked for key order,
 * nesting and each value's placement. The last test checks that an empty LevelInfo still gives
 * arrays, not nulls.
 */
#include "app/command_line/info_report.h"

#include <gtest/gtest.h>

#include "json_value.h"

namespace {

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsValidUtf8) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\nfeed\ttab\rcr\bbs\ffeed", "\"line\\nfeed\\ttab\\rcr\\bbs\\ffeed\""},
        {std::string("nul\0one\x01\x1f", 9), "\"nul\\u0000one\\u0001\\u001f\""},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"bad\xFF", "\"bad\xEF\xBF\xBD\""},                            // byte never in UTF-8
        {"cut\xC3", "\"cut\xEF\xBF\xBD\""},                            // sequence cut at the end
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong '/'
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // surrogate
        {"\xE2\x82x", "\"\xEF\xBF\xBD\xEF\xBF\xBDx\""},                // continuation missing
    };
    // Matching the expected text is not enough; the output must also parse, so a missed escape
    // shows here even if the table were wrong.
    for (const auto& c : cases) {
        const std::string json = command_line::JsonString(c.in);
        EXPECT_EQ(json, c.out) << c.in;
        EXPECT_NO_THROW(ParseJson(json)) << json;
    }
}

TEST(JsonString, RoundTripsEveryByteThatIsValidText) {
    std::string all;
    // Starting at 1 leaves NUL to the table above, where it is built with an explicit length.
    for (int c = 1; c < 0x80; ++c) {
        all += static_cast<char>(c);
    }
    EXPECT_EQ(ParseJson(command_line::JsonString(all)).text, all);
}

TEST(FormatInfoJson, HasExactlyTheKeysInOrderWithTheirValues) {
    command_line::LevelInfo info;
    info.meshes = 7;
    info.pages = 2;
    info.objectTextures = 12;
    info.rooms = 3;
    // Fields go in order: index, meshes, offsets, animations, type, typeName. The -1 mesh and the
    // offsets at -32768 and 32767 check that negatives and both extremes come out unchanged.
    info.moveables.push_back(
        {0, {0, 1, -1}, {{{0, 0, 0}}, {{10, -5, -20}}, {{-32768, 32767, 1}}}, 12, 0, std::nullopt});
    // A moveable with no meshes but a name, to show an empty list beside a string typeName.
    info.moveables.push_back({4, {}, {}, 0, 53, "HORSEMAN"});
    info.staticMeshes.push_back({0, 2});
    info.staticMeshes.push_back({1, -1});
    // Values follow the level keys in order. From triggers on they run 11 to 18, so key k holds 5
    // plus k, and the loop below catches any two counts written in each other's place.
    info.level = {3, 40, 5, 9, 7, 1, 11, 12, 13, 14, 15, 16, 17, 18};
    // A quote and a tab in a problem line must be escaped and come back equal after parsing.
    info.problems = {"mesh 3 \"ends\" early", "tab\there"};

    const JsonValue json = ParseJson(command_line::FormatInfoJson(info));
    ASSERT_EQ(json.kind, JsonValue::Kind::Object);
    EXPECT_EQ(json.Keys(), (std::vector<std::string>{"meshes", "pages", "objectTextures", "rooms", "moveables",
                                                     "staticMeshes", "level", "problems"}));
    EXPECT_EQ(json["meshes"].number, 7);
    EXPECT_EQ(json["pages"].number, 2);
    EXPECT_EQ(json["objectTextures"].number, 12);
    EXPECT_EQ(json["rooms"].number, 3);

    const JsonValue& moveables = json["moveables"];
    ASSERT_EQ(moveables.items.size(), 2u);
    EXPECT_EQ(moveables.items[0].Keys(),
              (std::vector<std::string>{"index", "type", "typeName", "meshes", "offsets", "animations"}));
    EXPECT_EQ(moveables.items[0]["type"].number, 0);
    EXPECT_EQ(moveables.items[0]["typeName"].kind, JsonValue::Kind::Null);
    EXPECT_EQ(moveables.items[1]["type"].number, 53);
    EXPECT_EQ(moveables.items[1]["typeName"].text, "HORSEMAN");
    EXPECT_EQ(moveables.items[0]["animations"].number, 12);
    EXPECT_EQ(moveables.items[1]["animations"].number, 0);
    EXPECT_EQ(moveables.items[0]["meshes"].items.size(), 3u);
    EXPECT_EQ(moveables.items[0]["meshes"].items[2].number, -1);
    const JsonValue& offset = moveables.items[0]["offsets"].items[2];
    ASSERT_EQ(offset.items.size(), 3u);
    EXPECT_EQ(offset.items[0].number, -32768);
    EXPECT_EQ(offset.items[1].number, 32767);
    EXPECT_EQ(moveables.items[0]["offsets"].items[1].items[2].number, -20);
    EXPECT_EQ(moveables.items[1]["index"].number, 4);
    // An empty mesh list is still written as an array, not as null or left out.
    EXPECT_EQ(moveables.items[1]["meshes"].kind, JsonValue::Kind::Array);
    EXPECT_TRUE(moveables.items[1]["offsets"].items.empty());

    const JsonValue& statics = json["staticMeshes"];
    ASSERT_EQ(statics.items.size(), 2u);
    EXPECT_EQ(statics.items[0].Keys(), (std::vector<std::string>{"index", "mesh"}));
    EXPECT_EQ(statics.items[0]["mesh"].number, 2);
    EXPECT_EQ(statics.items[1]["mesh"].number, -1);

    const JsonValue& level = json["level"];
    const std::vector<std::string> keys{"rooms",          "roomFaces", "placedStatics", "items",      "itemsDrawn",
                                        "alternateRooms", "triggers",  "cameras",       "sinks",      "flybySequences",
                                        "soundSources",   "lights",    "aiObjects",     "roomSprites"};
    EXPECT_EQ(level.Keys(), keys);
    EXPECT_EQ(level["rooms"].number, 3);
    EXPECT_EQ(level["roomFaces"].number, 40);
    EXPECT_EQ(level["placedStatics"].number, 5);
    EXPECT_EQ(level["items"].number, 9);
    EXPECT_EQ(level["itemsDrawn"].number, 7);
    EXPECT_EQ(level["alternateRooms"].number, 1);
    // Each count in its own place.
    for (std::size_t k = 6; k < keys.size(); ++k)
        EXPECT_EQ(level[keys[k]].number, 5 + static_cast<double>(k)) << keys[k];

    ASSERT_EQ(json["problems"].items.size(), 2u);
    EXPECT_EQ(json["problems"].items[0].text, "mesh 3 \"ends\" early");
    EXPECT_EQ(json["problems"].items[1].text, "tab\there");
}

TEST(FormatInfoJson, EmptyLevelGivesEmptyLists) {
    // A default LevelInfo must still give each list as an empty array.
    const JsonValue json = ParseJson(command_line::FormatInfoJson(command_line::LevelInfo{}));
    for (const char* key : {"moveables", "staticMeshes", "problems"}) {
        EXPECT_EQ(json[key].kind, JsonValue::Kind::Array) << key;
        EXPECT_TRUE(json[key].items.empty()) << key;
    }
    EXPECT_EQ(json["meshes"].number, 0);
}

}  // namespace
