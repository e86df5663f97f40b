// JSON written as it is made: the same text nlohmann gives for the same
// values, across the buffer's pieces; a stream cut short still closes;
// a sink that fails stops the stream.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/command_line/json_stream.h"

namespace {

using Json = nlohmann::ordered_json;

// Writes `value` through `out` member by member, as the lists do.
void Write(command_line::JsonStream& out, const Json& value) {
    // Unsigned is tested before signed because nlohmann also reports an unsigned number as an
    // integer; the other order would write the largest uint64 as a signed value.
    if (value.is_object()) {
        out.BeginObject();
        for (const auto& [key, member] : value.items()) {
            out.Key(key);
            Write(out, member);
        }
        out.End();
    } else if (value.is_array()) {
        out.BeginArray();
        for (const Json& element : value) Write(out, element);
        out.End();
    } else if (value.is_string()) {
        out.Value(value.get<std::string>());
    } else if (value.is_boolean()) {
        out.Value(value.get<bool>());
    } else if (value.is_number_unsigned()) {
        out.Value(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        out.Value(value.get<std::int64_t>());
    } else if (value.is_number_float()) {
        out.Value(value.get<double>());
    } else {
        out.Value(nullptr);
    }
}

std::string Streamed(const Json& value, std::uint64_t mostBytes = UINT64_MAX) {
    std::string text;
    // The sink appends every piece to one string and returns true to keep the stream going. The
    // default bound never cuts it short.
    command_line::JsonStream out(
        [&](std::string_view bytes) {
            text.append(bytes);
            return true;
        },
        mostBytes);
    Write(out, value);
    // Finish must succeed for every well-formed value fed through Write.
    EXPECT_TRUE(out.Finish());
    return text;
}

TEST(JsonStream, WritesWhatNlohmannDumps) {
    const Json cases[] = {
        Json::array(),
        Json::object(),
        Json{{"plain", "trigger"},
             {"escaped", "quote \" backslash \\ tab \t line \n bell \x07 \x7f"},
             {"utf8", "caf\xc3\xa9 \xe2\x82\xac"},
             {"empty", ""},
             {"numbers", {0, -1, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max()}},
             {"floats", {90.0, 0.1, 359.994506835937, -1e300, std::nan("")}},
             {"flags", {true, false, nullptr}},
             {"nested", {{{"a", Json::array()}, {"b", Json::object()}}, Json::array({Json::array({1})})}}},
    };
    // The streamed text must equal dump byte for byte plus one newline, including NaN, which dump
    // writes as null.
    for (const Json& value : cases) EXPECT_EQ(Streamed(value), value.dump() + "\n");

    // Many values and one long string, across the buffer's pieces.
    Json rows = Json::array();
    // Twenty thousand rows, one long string and a run of quotes, each doubled by escaping, push
    // the text across many buffer pieces.
    for (int i = 0; i < 20000; ++i) rows.push_back(Json{{"x", i}, {"name", "row " + std::to_string(i)}});
    rows.push_back(std::string(200000, 'w'));
    rows.push_back(std::string(70000, '"'));
    EXPECT_EQ(Streamed(rows), rows.dump() + "\n");
}

TEST(JsonStream, RowsStopAtTheBoundAndTheTextStillCloses) {
    std::string text;
    command_line::JsonStream out(
        [&](std::string_view bytes) {
            text.append(bytes);
            return true;
        },
        1000);
    // BoundedRows decides through Take whether each row is written and counts all rows offered.
    command_line::BoundedRows rows(out);
    out.BeginArray();
    for (int row = 0; row < 100; ++row) {
        // Rows refused by Take still count toward total, which comes to 100 with only one written.
        if (!rows.Take()) continue;
        out.BeginObject();
        out.Member("row", row);
        out.Key("values").BeginArray();
        // Continue turns false as the byte bound nears, so the first row's values are cut below
        // 1000.
        for (int v = 0; v < 1000 && out.Continue(); ++v) out.Value(v);
        // Left open: Finish closes what is open.
    }
    ASSERT_TRUE(out.Finish());
    const command_line::ListedRows listed = rows.Result();
    EXPECT_EQ(listed.total, 100u);
    EXPECT_EQ(listed.written, 1u);
    EXPECT_TRUE(listed.lastCut);
    EXPECT_FALSE(listed.Whole());
    const Json parsed = Json::parse(text);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0]["row"], 0);
    EXPECT_LT(parsed[0]["values"].size(), 1000u);
    // The text stays within the bound plus a few bytes for the closing brackets Finish adds.
    EXPECT_LE(text.size(), 1000u + 8);
}

TEST(JsonStream, ASinkThatFailsStopsTheStream) {
    int calls = 0;
    command_line::JsonStream out(
        [&](std::string_view) {
            ++calls;
            return false;
        },
        UINT64_MAX);
    command_line::BoundedRows rows(out);
    out.BeginArray();
    for (int row = 0; row < 100000; ++row) {
        // Once the sink has failed, Take refuses rows, so far fewer than all are written.
        if (rows.Take()) out.Value(std::string(100, 'r'));
    }
    EXPECT_FALSE(out.Finish());
    EXPECT_EQ(calls, 1) << "nothing more is handed to a sink that failed";
    EXPECT_LT(rows.Result().written, 100000u) << "the rows stop with the sink";
}

}  // namespace
