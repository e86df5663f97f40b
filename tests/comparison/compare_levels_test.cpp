// Pairs of levels from our writer, each differing from the base in one
// known way, and the changes the comparison lists for them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compared_levels.h"
#include "comparison/compare_levels.h"
#include "hidden_records.h"

namespace {

using comparison::ChangeKind;
using comparison::ChangeType;
using comparison::EntryIndex;
using comparison::LevelComparison;

// A change as the tests expect it: kind, change, a, b, fields.
struct Expected {
    // This mirrors the parts of comparison::Change the tests compare. `a` and `b` are the entry's
    // index in the first and second level, None on the side where it is absent. `fields` owns its
    // strings because Change holds string_views.
    ChangeKind kind;
    ChangeType change;
    EntryIndex a, b;
    std::vector<std::string> fields;
};

// Prints an index as its parts in brackets, or "null" when absent. For example At(2) gives "[2]"
// and Of(0, 3, 3) gives "[0, 3, 3]".
std::string Text(const EntryIndex& index) {
    if (!index.Present()) return "null";
    std::string text = "[";
    for (std::uint8_t p = 0; p < index.parts; ++p) text += (p ? ", " : "") + std::to_string(index.at[p]);
    return text + "]";
}

// Gives kind, change type, both indices and the fields, each followed by a space inside braces,
// e.g. "spriteSequence changed [1] [1] {first }". Detail, distance and places are left out, so the
// pair cases compare only these parts.
std::string Text(const comparison::Change& change) {
    std::string text = std::string(KindName(change.kind)) + " " + std::string(ChangeName(change.change)) + " " +
                       Text(change.a) + " " + Text(change.b) + " {";
    for (std::string_view field : change.fields) text += std::string(field) + " ";
    return text + "}";
}

// Turns an Expected into a Change so both print through the same Text. The string_views point into
// expected.fields, which stays alive until Text returns.
std::string Text(const Expected& expected) {
    comparison::Change change;
    change.kind = expected.kind;
    change.change = expected.change;
    change.a = expected.a;
    change.b = expected.b;
    std::vector<std::string_view> fields(expected.fields.begin(), expected.fields.end());
    change.fields = fields;
    return Text(change);
}

// Both descriptions are written to file bytes and read back, so this compares what the reader
// parsed. Read throws if a level cannot be read.
LevelComparison Compare(const level_writer::Level& a, const level_writer::Level& b) {
    const auto first = compared_levels::Read(a);
    const auto second = compared_levels::Read(b);
    return comparison::CompareLevels(*first, *second);
}

// A case has a name for SCOPED_TRACE, an edit applied to a copy of the base, and the full ordered
// list of changes the comparison must give.
struct PairCase {
    const char* what;
    std::function<void(level_writer::Level&)> change;
    std::vector<Expected> expected;
};

EntryIndex At(std::int64_t i) {
    return EntryIndex::Of(i);
}

const std::vector<PairCase>& PairCases() {
    using namespace compared_levels;
    // The cases are built once, on first call. In the page texel case, 256 * 256 * 4 is where page
    // 1 starts among the 32-bit texels; 4 * 1000 + 2 then picks texel 1000's byte 2. XOR with 0xFF
    // always changes that byte.
    static const std::vector<PairCase> cases{
        {"a page texel",
         [](level_writer::Level& b) { b.tex32[256 * 256 * 4 + 4 * 1000 + 2] ^= 0xFF; },
         {{ChangeKind::Page, ChangeType::Changed, At(1), At(1), {"texels"}}}},
        // The static mesh shows the changed mesh: it changes with it.
        {"a mesh",
         [](level_writer::Level& b) { b.meshes[2].vertices[1].y = 40; },
         {{ChangeKind::Mesh, ChangeType::Changed, At(2), At(2), {"vertices"}},
          {ChangeKind::StaticMesh, ChangeType::Changed, At(0), At(0), {"mesh"}}}},
        {"an item moved",
         [](level_writer::Level& b) {
             // Items are rebuilt from BaseItem because Items packs a whole list. Item 2 moves by
             // (300, -400), a distance of 500.
             std::vector<level_writer::Item> items;
             for (int i = 0; i < kItems; ++i) items.push_back(BaseItem(i));
             items[2].x += 300;
             items[2].z -= 400;
             b.items = level_writer::Items(items);
         },
         {{ChangeKind::Item, ChangeType::Moved, At(2), At(2), {"position"}}}},
        // The trigger names the same item at its new index: it is the same.
        {"an item inserted before others",
         [](level_writer::Level& b) {
             // A copy of item 0 goes in at index 1, which pushes every later item up one. The
             // base's triggered item 3 becomes item 4, so the floor data is rewritten to keep
             // naming it. Compare the next case, where the same floor data without an insertion is
             // a square change.
             std::vector<level_writer::Item> items;
             for (int i = 0; i < kItems; ++i) items.push_back(BaseItem(i));
             level_writer::Item inserted = BaseItem(0);
             inserted.x = 3000;
             inserted.z = 3500;
             items.insert(items.begin() + 1, inserted);
             b.items = level_writer::Items(items);
             b.floorData = FloorData(kTriggeredItem + 1);
         },
         {{ChangeKind::Item, ChangeType::Added, EntryIndex::None(), At(1), {}}}},
        {"a trigger's action",
         [](level_writer::Level& b) { b.floorData = FloorData(kTriggeredItem + 1); },
         {{ChangeKind::Square,
           ChangeType::Changed,
           EntryIndex::Of(0, kTriggerX, kTriggerZ),
           EntryIndex::Of(0, kTriggerX, kTriggerZ),
           {"floorData"}}}},
        {"a room's light",
         [](level_writer::Level& b) {
             // The text-level test expects intensity 16 before this edit and 30 after it; the
             // change is listed as room 0's light 1.
             b.rooms[0].lights.bytes[46 + 17] = 30;  // the second light's intensity
         },
         {{ChangeKind::Light, ChangeType::Changed, EntryIndex::Of(0, 1), EntryIndex::Of(0, 1), {"intensity"}}}},
        {"a square's height",
         [](level_writer::Level& b) {
             // Square (3, 3) of room 0's 4 x 4 grid is sector 3 * 4 + 3 = 15, at 8 bytes a sector.
             // Byte 5 is set to -1, which SaysHowEntriesDiffer reports as "floor 0 -> -256".
             b.rooms[0].sectors[(3 * 4 + 3) * 8 + 5] = static_cast<std::uint8_t>(-1);  // floor one step up
         },
         {{ChangeKind::Square, ChangeType::Changed, EntryIndex::Of(0, 3, 3), EntryIndex::Of(0, 3, 3), {"floor"}}}},
        {"a sound sample",
         [](level_writer::Level& b) {
             // Sample 1 is 60 bytes of 2; its byte 10 becomes 9.
             std::vector<std::vector<std::uint8_t>> samples = BaseSamples();
             samples[1][10] = 9;
             SetSamples(b, samples);
         },
         {{ChangeKind::Sample, ChangeType::Changed, At(1), At(1), {"sound"}}}},
        // Samples compare by content: one inserted is the only change.
        {"a sound sample inserted",
         [](level_writer::Level& b) {
             // A 30-byte sample of 8s goes in at the front. The three base samples now sit at 1 to
             // 3 but still pair with 0 to 2.
             std::vector<std::vector<std::uint8_t>> samples = BaseSamples();
             samples.insert(samples.begin(), std::vector<std::uint8_t>(30, 8));
             SetSamples(b, samples);
         },
         {{ChangeKind::Sample, ChangeType::Added, EntryIndex::None(), At(0), {}}}},
        {"a static placed before the others",
         [](level_writer::Level& b) {
             // Static records are taken to be 20 bytes, with x in bytes 0 and 1 and z in bytes 8
             // and 9, each low byte first. The count is raised to match the added bytes. The new
             // record is listed as added at [0, 0] even though the two originals shift to indices
             // 1 and 2.
             level_writer::Counted& statics = b.rooms[0].statics;
             // A copy of the first static, standing at (2500, 0, 500).
             std::vector<std::uint8_t> placed(statics.bytes.begin(), statics.bytes.begin() + 20);
             placed[0] = 2500 & 0xFF;
             placed[1] = 2500 >> 8;
             placed[8] = 500 & 0xFF;
             placed[9] = 500 >> 8;
             statics.bytes.insert(statics.bytes.begin(), placed.begin(), placed.end());
             ++statics.count;
         },
         {{ChangeKind::Static, ChangeType::Added, EntryIndex::None(), EntryIndex::Of(0, 0), {}}}},
        {"a room added",
         [](level_writer::Level& b) { b.rooms.push_back(b.rooms[1]); },
         {{ChangeKind::Room, ChangeType::Added, EntryIndex::None(), At(2), {}}}},
        {"the last item removed",
         [](level_writer::Level& b) {
             // Only the last item is dropped, so it is listed as removed at index 5 with no index
             // in the second level.
             std::vector<level_writer::Item> items;
             for (int i = 0; i + 1 < kItems; ++i) items.push_back(BaseItem(i));
             b.items = level_writer::Items(items);
         },
         {{ChangeKind::Item, ChangeType::Removed, At(kItems - 1), EntryIndex::None(), {}}}},
        {"an item's type changed in place",
         [](level_writer::Level& b) {
             // Item 4 is of kFigureType in the base and becomes kLoneType + 1. It stays at its
             // index, and the comparison lists a change of its "type" field.
             std::vector<level_writer::Item> items;
             for (int i = 0; i < kItems; ++i) items.push_back(BaseItem(i));
             items[4].type = kLoneType + 1;
             b.items = level_writer::Items(items);
         },
         {{ChangeKind::Item, ChangeType::Changed, At(4), At(4), {"type"}}}},
        {"the boxes",
         [](level_writer::Level& b) {
             // Boxes and zones are level-wide data with no entry index, so both fields come in one
             // Data change whose indices are None.
             b.boxes = level_writer::Filled(2, 8, 4);
             b.zones.assign(2 * 20, 1);
         },
         {{ChangeKind::Data, ChangeType::Changed, EntryIndex::None(), EntryIndex::None(), {"boxes", "zones"}}}},
    };
    return cases;
}

// Each case edits a fresh copy of the base and compares it against another fresh base. The printed
// forms are compared as whole vectors, so extra, missing or reordered changes all fail.
TEST(CompareLevels, EachChangeOfAPairIsListedAlone) {
    for (const PairCase& c : PairCases()) {
        SCOPED_TRACE(c.what);
        level_writer::Level changed = compared_levels::Base();
        c.change(changed);
        const LevelComparison comparison = Compare(compared_levels::Base(), changed);
        std::vector<std::string> got, expected;
        for (const comparison::Change& change : comparison.changes) got.push_back(Text(change));
        for (const Expected& change : c.expected) expected.push_back(Text(change));
        EXPECT_EQ(got, expected);
        EXPECT_FALSE(comparison.Same());
    }
}

// Comparing the base with itself gives no changes but still counts the entries in each level.
TEST(CompareLevels, IdenticalLevelsGiveNothing) {
    const LevelComparison comparison = Compare(compared_levels::Base(), compared_levels::Base());
    EXPECT_TRUE(comparison.Same());
    EXPECT_TRUE(comparison.changes.empty());
    // What each level holds is counted all the same.
    EXPECT_EQ(comparison.Counts(ChangeKind::Item).inA, static_cast<std::size_t>(compared_levels::kItems));
    EXPECT_EQ(comparison.Counts(ChangeKind::Page).inB, static_cast<std::size_t>(compared_levels::kPages));
    // 16 squares from room 0's 4 x 4 grid plus 4 from room 1's 2 x 2.
    EXPECT_EQ(comparison.Counts(ChangeKind::Square).inA, 16u + 4u);
    EXPECT_EQ(comparison.Counts(ChangeKind::Sample).inA, static_cast<std::size_t>(compared_levels::kSamples));
}

// Entries that share an id pair in order, so a level holding several of
// an id is still the same as itself.
TEST(CompareLevels, ALevelWhoseIdsRepeatIsItsOwnEqual) {
    level_writer::Level repeated = compared_levels::Base();
    // Three sprite sequences of object 5.
    repeated.spriteSequences = {3, {}};
    for (int s = 0; s < 3; ++s)
        repeated.spriteSequences.bytes.insert(repeated.spriteSequences.bytes.end(),
                                              {5, 0, 0, 0, 0xFF, 0xFF, static_cast<std::uint8_t>(s), 0});
    // On failure the first change is printed to show what paired wrongly.
    const LevelComparison same = Compare(repeated, repeated);
    EXPECT_TRUE(same.Same()) << (same.changes.empty() ? "" : Text(same.changes.front()));
    EXPECT_EQ(same.Counts(ChangeKind::SpriteSequence).inA, 3u);

    // The second of the id changed is the one change.
    level_writer::Level changed = repeated;
    // Byte 6 of the second 8-byte record (s = 1) becomes 9. Because equal ids pair in order, this
    // is one change to field "first" at [1] on both sides.
    changed.spriteSequences.bytes[8 + 6] = 9;
    const LevelComparison one = Compare(repeated, changed);
    ASSERT_EQ(one.changes.size(), 1u);
    EXPECT_EQ(Text(one.changes.front()), "spriteSequence changed [1] [1] {first }");
}

// Three edits at once. The changes come back as square (1, 2), then square (3, 3), then the item.
TEST(CompareLevels, SaysHowEntriesDiffer) {
    // A moved item's distance and its places; a square's floor in units.
    level_writer::Level changed = compared_levels::Base();
    std::vector<level_writer::Item> items;
    for (int i = 0; i < compared_levels::kItems; ++i) items.push_back(compared_levels::BaseItem(i));
    items[2].x += 300;
    items[2].z -= 400;
    changed.items = level_writer::Items(items);
    changed.rooms[0].sectors[(3 * 4 + 3) * 8 + 5] = static_cast<std::uint8_t>(-1);
    // With no insertion here, naming item 4 is a real change to square (1, 2)'s trigger, and the
    // detail quotes the old and new trigger text.
    changed.floorData = compared_levels::FloorData(compared_levels::kTriggeredItem + 1);
    const LevelComparison comparison = Compare(compared_levels::Base(), changed);
    ASSERT_EQ(comparison.changes.size(), 3u);

    const comparison::Change& square = comparison.changes[0];
    EXPECT_EQ(square.kind, ChangeKind::Square);
    EXPECT_EQ(square.detail,
              "floorData \"Trigger trigger, mask 11111: activates item 3\" -> \"Trigger trigger, mask 11111: activates "
              "item 4\"");
    // The sector byte -1 is one step of 256 units upward, so the floor reads -256.
    EXPECT_EQ(comparison.changes[1].detail, "floor 0 -> -256");
    ASSERT_TRUE(comparison.changes[1].placeB.has_value());
    // 3 * 1024 + 512 = 3584 is the middle of column 3 of 1024-unit squares; y is the new floor
    // height.
    EXPECT_EQ(comparison.changes[1].placeB->x, 3 * 1024 + 512);
    EXPECT_EQ(comparison.changes[1].placeB->y, -256);

    const comparison::Change& item = comparison.changes[2];
    EXPECT_EQ(item.kind, ChangeKind::Item);
    // The item moved (300, 0, -400), and sqrt(300² + 400²) = 500.
    EXPECT_DOUBLE_EQ(item.distance, 500.0);
    ASSERT_TRUE(item.placeA.has_value() && item.placeB.has_value());
    EXPECT_EQ(item.placeA->x, compared_levels::BaseItem(2).x);
    EXPECT_EQ(item.placeB->z, compared_levels::BaseItem(2).z - 400);
    // BaseItem(2) stands at x 512 + 768 * 2 = 2048, z 1536; after the move it is at (2348, 0,
    // 1136).
    EXPECT_EQ(item.detail, "position 500 units, (2048, 0, 1536) -> (2348, 0, 1136)");
    EXPECT_EQ(comparison.Counts(ChangeKind::Item).moved, 1u);
}

// The words of a change name the moveable's, item's or AI object's type
// by the names given, the documented ones when none are.
TEST(CompareLevels, NamesObjectTypesInItsWords) {
    // Dropping the moveables, the last item and the AI object gives exactly one Moveable, one Item
    // and one Ai change. Their details begin with the object's type.
    level_writer::Level changed = compared_levels::Base();
    changed.moveables.clear();
    std::vector<level_writer::Item> items;
    for (int i = 0; i + 1 < compared_levels::kItems; ++i) items.push_back(compared_levels::BaseItem(i));
    changed.items = level_writer::Items(items);
    changed.aiObjects = level_writer::AiObjects({});
    const auto base = compared_levels::Read(compared_levels::Base());
    const auto other = compared_levels::Read(changed);
    // Each line of the table is an id, a tab and a name.
    const base::Result<world::NameTable> table = world::ReadNameTable("7\tFIGURE_SLOT\n9\tLONE_GUIDE\n");
    ASSERT_TRUE(table.ok());
    // This ties the table's ids to the base's types, so the expected words stay right if the
    // constants change.
    static_assert(compared_levels::kFigureType == 7 && compared_levels::kLoneType == 9);
    const struct {
        world::ObjectTypeNames names;
        std::string moveable, item, ai;
    } cases[] = {
        {world::WithBuiltInNames(table->names), "object 7 FIGURE_SLOT, ", "type 9 LONE_GUIDE in room 1 at ",
         "type 9 LONE_GUIDE in room 0 at "},
        {world::ObjectTypeNames::BuiltIn(), "object 7, ", "type 9 in room 1 at ", "type 9 in room 0 at "},
    };
    for (const auto& c : cases) {
        const LevelComparison comparison = comparison::CompareLevels(*base, *other, c.names);
        std::vector<std::string> words;
        for (const comparison::Change& change : comparison.changes) {
            // Only Moveable, Item and Ai changes have an expected start; every other kind is
            // skipped.
            const std::string& start = change.kind == ChangeKind::Moveable ? c.moveable
                                       : change.kind == ChangeKind::Item   ? c.item
                                       : change.kind == ChangeKind::Ai     ? c.ai
                                                                           : std::string();
            if (start.empty()) continue;
            EXPECT_EQ(change.detail.substr(0, start.size()), start) << change.detail;
            words.push_back(change.detail);
        }
        // All three removals must have been found and checked in each case.
        EXPECT_EQ(words.size(), 3u);
    }
}

// level_writer::Level default-constructed holds no entries, so every entry of the base is added
// when growing and removed when shrinking.
TEST(CompareLevels, LevelsOfWildlyDifferentSizes) {
    // Everything of the larger level is added, nothing is read past the
    // smaller one's arrays (the sanitizer build checks it).
    level_writer::Level empty;
    const LevelComparison grown = Compare(empty, compared_levels::Base());
    EXPECT_EQ(grown.Counts(ChangeKind::Item).added, static_cast<std::size_t>(compared_levels::kItems));
    // The base has 2 rooms and 3 meshes.
    EXPECT_EQ(grown.Counts(ChangeKind::Room).added, 2u);
    EXPECT_EQ(grown.Counts(ChangeKind::Mesh).added, 3u);
    EXPECT_EQ(grown.Counts(ChangeKind::Page).added, static_cast<std::size_t>(compared_levels::kPages));
    EXPECT_EQ(grown.Counts(ChangeKind::Square).added, 0u);  // they come with their rooms
    const LevelComparison shrunk = Compare(compared_levels::Base(), empty);
    EXPECT_EQ(shrunk.Counts(ChangeKind::Item).removed, static_cast<std::size_t>(compared_levels::kItems));
    EXPECT_EQ(shrunk.Counts(ChangeKind::Sample).removed, static_cast<std::size_t>(compared_levels::kSamples));
}

}  // namespace
