// A level as stable lines of text: the same level gives the same text, a
// change of one known kind changes the lines of what changed and no
// other, and the text stops at its bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "compared_levels.h"
#include "comparison/level_text.h"

namespace {

// 2^40 bytes is far beyond any text these tests make, so it stands for no bound.
constexpr std::uint64_t kUnbounded = std::uint64_t{1} << 40;

// Reads the level, wraps it in records and then in a ComparedLevel, and gathers every piece
// through a sink that always reports success. Each object is built from the one before and lives
// in this scope while the text is written. How the text ended is stored only when `end` is given.
std::string Text(const level_writer::Level& description, std::uint64_t mostBytes = kUnbounded,
                 comparison::TextEnd* end = nullptr,
                 const world::ObjectTypeNames& names = world::ObjectTypeNames::BuiltIn()) {
    const auto level = compared_levels::Read(description);
    const records::LevelRecords records(*level);
    const comparison::ComparedLevel compared(records);
    std::string text;
    const comparison::TextEnd ended = comparison::WriteLevelText(
        compared, mostBytes,
        [&](std::string_view piece) {
            text.append(piece);
            return true;
        },
        names);
    if (end != nullptr) *end = ended;
    return text;
}

std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Sorting lets Gone use set_difference, which needs sorted input.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The lines of `from` not in `to`, sorted.
std::vector<std::string> Gone(const std::string& from, const std::string& to) {
    const std::vector<std::string> a = SortedLines(from), b = SortedLines(to);
    std::vector<std::string> gone;
    // set_difference counts repeats: a line twice in `from` and once in `to` leaves one copy in
    // the result.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
    return gone;
}

std::vector<level_writer::Item> BaseItems() {
    std::vector<level_writer::Item> items;
    for (int i = 0; i < compared_levels::kItems; ++i) items.push_back(compared_levels::BaseItem(i));
    return items;
}

TEST(LevelText, SameLevelSameText) {
    const std::string text = Text(compared_levels::Base());
    EXPECT_EQ(Text(compared_levels::Base()), text);
    // rfind at position 0 checks that the text starts with its header line.
    EXPECT_EQ(text.rfind("tr4scope level text 1\n", 0), 0u);
    // Ceiling -4 is the room's top of -1024 in 256-unit steps, matching the 256-unit floor step in
    // the comparison test.
    EXPECT_NE(text.find("\nroom 0 square (1, 2): floor 0, ceiling -4, box -1: Trigger trigger, mask 11111: activates "
                        "item 3\n"),
              std::string::npos)
        << text;
    // This is item 2: x 2048 and angle 4096 * 2.
    EXPECT_NE(text.find("\nitem: type 7 in room 0 at (2048, 0, 1536), angle 8192, light -1, parameter 0, flags "
                        "0x3e00\n"),
              std::string::npos)
        << text;
}

// Moveables', items' and AI objects' types carry the names given.
TEST(LevelText, ObjectTypesCarryTheirNames) {
    const base::Result<world::NameTable> table = world::ReadNameTable("7\tFIGURE_SLOT\n9\tLONE_GUIDE\n");
    ASSERT_TRUE(table.ok());
    const std::string text = Text(compared_levels::Base(), kUnbounded, nullptr, world::WithBuiltInNames(table->names));
    // Each line is found by its start only.
    for (const char* line : {"\nmoveable 0: object 7 FIGURE_SLOT, meshes [",
                             "\nitem: type 7 FIGURE_SLOT in room 0 at (2048, 0, 1536), angle 8192",
                             "\nAI object: type 9 LONE_GUIDE in room 0 at (3072, 0, 512)"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

// Each change shows as the lines of what changed: those gone from the
// first text and those new in the second (how each starts).
TEST(LevelText, OneChangeChangesItsOwnLines) {
    const struct {
        const char* what;
        std::function<void(level_writer::Level&)> change;
        std::vector<std::string> gone, added;
    } cases[] = {
        {"an item moved",
         [](level_writer::Level& b) {
             std::vector<level_writer::Item> items = BaseItems();
             // Only x moves here, 2048 to 2348, so just that item's line changes.
             items[2].x += 300;
             b.items = level_writer::Items(items);
         },
         {"item: type 7 in room 0 at (2048, 0, 1536)"},
         {"item: type 7 in room 0 at (2348, 0, 1536)"}},
        // The trigger names the item after it by its new index.
        {"an item inserted",
         [](level_writer::Level& b) {
             // Item lines carry no index, so the shifted items lose no line. Only the counts line,
             // the new item's line and the trigger now naming item 4 differ.
             std::vector<level_writer::Item> items = BaseItems();
             level_writer::Item inserted = compared_levels::BaseItem(0);
             inserted.x = 3000;
             items.insert(items.begin() + 1, inserted);
             b.items = level_writer::Items(items);
             b.floorData = compared_levels::FloorData(compared_levels::kTriggeredItem + 1);
         },
         {"counts: rooms 2,",
          "room 0 square (1, 2): floor 0, ceiling -4, box -1: Trigger trigger, mask 11111: "
          "activates item 3"},
         {"counts: rooms 2,", "item: type 7 in room 0 at (3000, 0, 1536)",
          "room 0 square (1, 2): floor 0, ceiling -4, box -1: Trigger trigger, mask 11111: activates item 4"}},
        {"a square's height",
         [](level_writer::Level& b) { b.rooms[0].sectors[(3 * 4 + 3) * 8 + 5] = static_cast<std::uint8_t>(-1); },
         {"room 0 geometry: ", "room 0 row 3: floor 0 0 0 0;"},
         {"room 0 geometry: ", "room 0 row 3: floor 0 0 0 -1;"}},
        {"a room's light",
         [](level_writer::Level& b) { b.rooms[0].lights.bytes[46 + 17] = 30; },
         {"room 0 light: type 2 at (1024, -768, 3072), colour (255, 200, 100), intensity 16,"},
         {"room 0 light: type 2 at (1024, -768, 3072), colour (255, 200, 100), intensity 30,"}},
        {"a page texel",
         [](level_writer::Level& b) { b.tex32[256 * 256 * 4 + 4 * 1000 + 2] ^= 0xFF; },
         {"page 1 32-bit: "},
         {"page 1 32-bit: "}},
        {"a sound sample",
         [](level_writer::Level& b) {
             std::vector<std::vector<std::uint8_t>> samples = compared_levels::BaseSamples();
             samples[1][10] = 9;
             compared_levels::SetSamples(b, samples);
         },
         {"sample: 60 bytes, "},
         {"sample: 60 bytes, "}},
    };
    // The base text is made once and each changed text is compared against it.
    const std::string base = Text(compared_levels::Base());
    // Each line found starts with the one expected, both in sorted order.
    const auto expect = [](const std::vector<std::string>& found, const std::vector<std::string>& starts) {
        // An ASSERT inside a lambda returns only from the lambda, so a wrong count skips the
        // prefix checks but the case loop goes on.
        ASSERT_EQ(found.size(), starts.size()) << testing::PrintToString(found);
        for (std::size_t k = 0; k < found.size(); ++k) EXPECT_EQ(found[k].rfind(starts[k], 0), 0u) << found[k];
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        level_writer::Level changed = compared_levels::Base();
        c.change(changed);
        const std::string text = Text(changed);
        // Lines the edit removed from the base, then lines it added.
        expect(Gone(base, text), c.gone);
        expect(Gone(text, base), c.added);
    }
}

TEST(LevelText, StopsAtItsBoundAndSaysSo) {
    comparison::TextEnd end = comparison::TextEnd::Whole;
    const std::string whole = Text(compared_levels::Base(), kUnbounded, &end);
    EXPECT_EQ(end, comparison::TextEnd::Whole);

    // With a 600-byte bound the text must end as Cut.
    const std::string cut = Text(compared_levels::Base(), 600, &end);
    EXPECT_EQ(end, comparison::TextEnd::Cut);
    // Starting the search at size - 2 skips the final newline; +1 gives the start of the last
    // line, the one that says the text was cut.
    const std::size_t last = cut.rfind('\n', cut.size() - 2) + 1;
    EXPECT_LE(last, 600u);
    // Everything before the last line is kept unchanged as whole lines from the full text.
    EXPECT_EQ(cut.substr(0, last), whole.substr(0, last));  // whole lines, as they were
    EXPECT_EQ(cut.substr(last).rfind("... ", 0), 0u) << cut.substr(last);
    EXPECT_NE(cut.find("passed its bound of 600 bytes"), std::string::npos);

    // A write that fails stops the text there.
    const auto level = compared_levels::Read(compared_levels::Base());
    const records::LevelRecords records(*level);
    const comparison::ComparedLevel compared(records);
    // The sink fails on its first piece. Exactly one write shows that no further piece is offered
    // after a failure, and the result must be WriteFailed.
    int writes = 0;
    EXPECT_EQ(comparison::WriteLevelText(compared, kUnbounded,
                                         [&](std::string_view) {
                                             ++writes;
                                             return false;
                                         }),
              comparison::TextEnd::WriteFailed);
    EXPECT_EQ(writes, 1);
}

}  // namespace
