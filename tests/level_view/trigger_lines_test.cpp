// Trigger lines: from a trigger square's middle to what its actions name,
// coloured by action; to an item from every square acting on it; bounded
// on a trigger of many thousands of actions shared by every square.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "hidden_records.h"
#include "level/load_level_bytes.h"
#include "level_view/trigger_lines.h"
#include "placed_level.h"
#include "world/decode_world.h"
#include "world/hidden_data_decoder.h"

namespace {

using namespace level_writer;
namespace action = world::trigger_action;

// Holds what the written level decodes to: the world seen in the view and the hidden data the
// triggers come from.
struct Read {
    world::World world;
    world::HiddenData hidden;
};

// Round trip through the writer and the loader: the level is written to bytes, loaded back into a
// trLevel and decoded twice. A load that fails throws rather than giving an empty result.
std::unique_ptr<Read> ReadLevel(const Level& level) {
    const std::vector<std::uint8_t> bytes = BuildLevelFile(level);
    auto record = std::make_unique<trLevel>();
    if (!LoadLevelBytes(bytes, record.get())) throw std::runtime_error("the written level cannot be opened");
    auto read = std::make_unique<Read>();
    read->world = world::DecodeWorld(*record);
    read->hidden = world::DecodeHiddenData(*record);
    return read;
}

// These must match the positions written in TriggerLevel. kItem1 is the second item's x and z,
// kCamera and kSink are the two cameras, and kFlybyStart is the flyby camera of index 0.
constexpr world::Vec3 kItem0{placed_level::kItemX, 0, placed_level::kItemZ};
constexpr world::Vec3 kItem1{1000, 0, 2000};
constexpr world::Vec3 kCamera{1024, -1024, 1024}, kSink{512, -512, 3584}, kFlybyStart{2000, -1000, 2500};

// The placed level with a second item, a camera, a sink, flyby sequence 4
// and triggers: square (1, 2), its floor 2 steps up, acts on all of them,
// on a music track and on an item the level lacks; square (3, 0) activates
// item 0.
std::unique_ptr<Read> TriggerLevel() {
    Level level = placed_level::Description();
    Item first, second;
    first.type = second.type = 7;
    first.x = static_cast<std::int32_t>(kItem0.x);
    first.z = static_cast<std::int32_t>(kItem0.z);
    second.x = static_cast<std::int32_t>(kItem1.x);
    second.z = static_cast<std::int32_t>(kItem1.z);
    level.items = Items({first, second});
    level.cameras = Cameras({{{1024, -1024, 1024}, 0, 0}, {{512, -512, 3584}, 3, 0}});
    FlybyCameraRecord start, next;
    start.sequence = next.sequence = 4;
    start.position = {2000, -1000, 2500};
    next.index = 1;
    next.position = {3000, -1000, 2500};
    // Listed with index 1 first, yet the flyby line still ends at start, the camera of index 0,
    // not at the first one listed.
    level.flybyCameras = FlybyCameras({next, start});

    // One leading word means the first trigger placed starts at index 1.
    std::vector<std::uint16_t> words{0};
    std::vector<Sector> sectors(16);
    // Sector (x, z) sits at x * 4 + z in the 4 by 4 grid. Its floor data index is set to where the
    // trigger's words will begin, and then they are appended.
    const auto place = [&](int x, int z, const std::vector<std::uint16_t>& trigger) {
        sectors[static_cast<std::size_t>(x * 4 + z)].floorDataIndex = static_cast<std::uint16_t>(words.size());
        words.insert(words.end(), trigger.begin(), trigger.end());
    };
    // Five of these actions make lines, in the order written. The music track has no place and
    // item 9 is not in the level, so neither gives a line, and the timing words name nothing.
    place(1, 2,
          {FloorHeader(4, 0, true), TriggerSetup(0, false, 31), ActionWord(action::kItem, 0, false),
           ActionWord(action::kCamera, 0, false), TimingWord(3, false, false), ActionWord(action::kLookAt, 1, false),
           ActionWord(action::kCurrent, 1, false), ActionWord(action::kMusicTrack, 5, false),
           ActionWord(action::kItem, 9, false), ActionWord(action::kFlyby, 4, false), TimingWord(0, true, true)});
    // Two steps up, so the middle of this floor is at y -512, as kSquare12 holds, with x 1.5 *
    // 1024 = 1536 and z 2.5 * 1024 = 2560.
    sectors[1 * 4 + 2].floor = -2;
    place(3, 0, {FloorHeader(4, 2, true), TriggerSetup(0, false, 31), ActionWord(action::kItem, 0, true)});
    level.rooms[0].sectors = Sectors(sectors);
    level.floorData = FloorData(words);
    return ReadLevel(level);
}

void ExpectAt(const world::Vec3& got, const world::Vec3& expected) {
    EXPECT_FLOAT_EQ(got.x, expected.x);
    EXPECT_FLOAT_EQ(got.y, expected.y);
    EXPECT_FLOAT_EQ(got.z, expected.z);
}

struct ExpectedLine {
    world::Vec3 from, to;
    std::uint8_t action;
};

// Lines are compared in order. The size assert keeps the loop from indexing past either vector,
// and SCOPED_TRACE names the index that fails.
void ExpectLines(const std::vector<level_view::TriggerLine>& lines, const std::vector<ExpectedLine>& expected) {
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectAt(lines[i].from, expected[i].from);
        ExpectAt(lines[i].to, expected[i].to);
        EXPECT_EQ(lines[i].action, expected[i].action);
    }
}

// The middles of the two trigger squares' floors.
constexpr world::Vec3 kSquare12{1.5f * 1024, -512, 2.5f * 1024}, kSquare30{3.5f * 1024, 0, 0.5f * 1024};

// Squares are given as {room, x, z}. All lines are the five from square (1, 2) plus the one from
// square (3, 0), six in all.
TEST(TriggerLines, GoFromTheSquaresMiddleToWhatItsActionsName) {
    const std::unique_ptr<Read> read = TriggerLevel();
    ASSERT_EQ(read->world.items.size(), 2u);
    ExpectLines(level_view::TriggerLinesFrom(read->hidden, read->world, {0, 1, 2}),
                {{kSquare12, kItem0, action::kItem},
                 {kSquare12, kCamera, action::kCamera},
                 {kSquare12, kItem1, action::kLookAt},
                 {kSquare12, kSink, action::kCurrent},
                 {kSquare12, kFlybyStart, action::kFlyby}});
    ExpectLines(level_view::TriggerLinesFrom(read->hidden, read->world, {0, 3, 0}),
                {{kSquare30, kItem0, action::kItem}});
    EXPECT_TRUE(level_view::TriggerLinesFrom(read->hidden, read->world, {0, 0, 0}).empty()) << "no trigger there";
    EXPECT_TRUE(level_view::TriggerLinesFrom(read->hidden, read->world, {5, 1, 2}).empty()) << "no such room";
    EXPECT_EQ(level_view::AllTriggerLines(read->hidden, read->world).size(), 6u);
}

// Item 0 is named by both trigger squares, so it gets two lines, listed with square (1, 2) before
// (3, 0).
TEST(TriggerLines, EndAtWhatIsSelectedFromEverySquareActingOnIt) {
    const std::unique_ptr<Read> read = TriggerLevel();
    using Kind = level_view::TriggerTarget::Kind;
    // A flyby target is its sequence number 4, so 0, its place among the flybys, finds nothing,
    // and item 5 is named by no action.
    const struct {
        const char* label;
        level_view::TriggerTarget target;
        std::vector<ExpectedLine> lines;
    } cases[] = {
        {"item 0", {Kind::Item, 0}, {{kSquare12, kItem0, action::kItem}, {kSquare30, kItem0, action::kItem}}},
        {"item 1, looked at", {Kind::Item, 1}, {{kSquare12, kItem1, action::kLookAt}}},
        {"camera", {Kind::Camera, 0}, {{kSquare12, kCamera, action::kCamera}}},
        {"sink", {Kind::Camera, 1}, {{kSquare12, kSink, action::kCurrent}}},
        {"flyby by its number", {Kind::Flyby, 4}, {{kSquare12, kFlybyStart, action::kFlyby}}},
        {"flyby by its place", {Kind::Flyby, 0}, {}},
        {"item named by no trigger", {Kind::Item, 5}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectLines(level_view::TriggerLinesTo(read->hidden, read->world, c.target), c.lines);
    }
}

TEST(TriggerLines, AreGroupedInTheirActionsColours) {
    const std::unique_ptr<Read> read = TriggerLevel();
    const std::vector<level_view::OutlineGroup> groups =
        level_view::TriggerLineGroups(level_view::AllTriggerLines(read->hidden, read->world));
    // The groups' expected order is not the order the actions are written in the trigger, where
    // the camera comes before look at. Item has two lines, one from each square.
    const std::uint8_t actions[] = {action::kItem, action::kLookAt, action::kCamera, action::kCurrent, action::kFlyby};
    const std::size_t counts[] = {2, 1, 1, 1, 1};
    ASSERT_EQ(groups.size(), 5u);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE(g);
        const level_view::OutlineStyle style = level_view::TriggerLineStyle(actions[g]);
        EXPECT_EQ(groups[g].lines.size(), counts[g]);
        EXPECT_EQ(groups[g].style.r, style.r);
        EXPECT_EQ(groups[g].style.g, style.g);
        EXPECT_EQ(groups[g].style.b, style.b);
        // Each group's colour is compared with every group before it, so all five colours must
        // differ.
        for (std::size_t other = 0; other < g; ++other) {
            const level_view::OutlineStyle before = level_view::TriggerLineStyle(actions[other]);
            EXPECT_FALSE(before.r == style.r && before.g == style.g && before.b == style.b)
                << "each action a colour of its own";
        }
    }
}

TEST(TriggerLines, StayWithinTheOverlaysBoundOnAHostileTrigger) {
    // Every square shares one trigger of 60,000 actions on item 0.
    Level level = placed_level::Description();
    // Word 0, then the trigger from index 1, which every sector points at. Only the last action
    // word gets true as its final argument.
    std::vector<std::uint16_t> words{0, FloorHeader(4, 0, true), TriggerSetup(0, false, 31)};
    constexpr std::size_t kActions = 60000;
    for (std::size_t a = 0; a < kActions; ++a) words.push_back(ActionWord(action::kItem, 0, a + 1 == kActions));
    std::vector<Sector> sectors(16);
    for (Sector& sector : sectors) sector.floorDataIndex = 1;
    level.rooms[0].sectors = Sectors(sectors);
    level.floorData = FloorData(words);
    const std::unique_ptr<Read> read = ReadLevel(level);

    // One square alone is not bounded, so all 60,000 of its lines come back. The 16 squares
    // together would give 960,000 lines to item 0, so the lines to item 0 and all lines stop at
    // kMostOverlayLines.
    EXPECT_EQ(level_view::TriggerLinesFrom(read->hidden, read->world, {0, 2, 2}).size(), kActions);
    EXPECT_EQ(level_view::TriggerLinesTo(read->hidden, read->world, {level_view::TriggerTarget::Kind::Item, 0}).size(),
              level_view::kMostOverlayLines);
    EXPECT_EQ(level_view::AllTriggerLines(read->hidden, read->world).size(), level_view::kMostOverlayLines);
}

}  // namespace
