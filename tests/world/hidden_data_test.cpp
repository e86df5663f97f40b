/*
 * Writes the good level from hidden_level to bytes, loads it back and decodes its hidden data,
 * passing every result through CheckHiddenData so that a broken guarantee throws before any
 * expectation runs. The good-level tests compare each square's floor list, entries, actions and
 * trigger places, the square fields, and the cameras, flybys, sound sources, AI objects, lights,
 * sprites and animated textures with the records the level was written from. A table of damaged
 * cases changes one thing in a fresh good level and checks that its problem is listed and what the
 * decode keeps. A last test checks the words ActionWords gives for each kind of action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "hidden_level.h"
#include "level/load_level_bytes.h"
#include "world/check_hidden_data.h"
#include "world/hidden_data_decoder.h"
#include "world/hidden_data_names.h"
#include "world/room_squares.h"
#include "world/world_problems.h"

namespace {

using namespace hidden_level;

// The decoded data together with the problem list that the decode filled; Decode hands both back
// in one heap object.
struct Decoded {
    world::HiddenData data;
    ProblemList problems;
};

// Round-trips a description through BuildLevelFile, with any damage, and LoadLevelBytes, then
// decodes. A file that will not load throws runtime_error, and data that breaks a CheckHiddenData
// guarantee throws logic_error, so every test, the damaged ones included, also proves that the
// guarantees hold.
std::unique_ptr<Decoded> Decode(const level_writer::Level& description, const level_writer::Damage& damage = {}) {
    const std::vector<std::uint8_t> bytes = level_writer::BuildLevelFile(description, damage);
    auto level = std::make_unique<trLevel>();
    if (!LoadLevelBytes(bytes, level.get())) throw std::runtime_error("the written level cannot be opened");
    auto decoded = std::make_unique<Decoded>();
    decoded->data = world::DecodeHiddenData(*level, decoded->problems);
    // Whatever the file holds, the decode keeps its guarantees.
    if (const auto broken = world::CheckHiddenData(decoded->data))
        throw std::logic_error("the hidden data breaks a guarantee: " + *broken);
    return decoded;
}

// Squares are stored x-major: square (x, z) sits at x * zCount + z, so in a room 3 squares deep,
// (1, 2) is index 5. Both at() calls throw instead of reading past the room list or the squares.
const world::Square& SquareAt(const world::HiddenData& data, std::size_t room, int x, int z) {
    const world::RoomSquares& squares = data.rooms.at(room);
    return squares.squares.at(static_cast<std::size_t>(x) * squares.zCount + static_cast<std::size_t>(z));
}

// Room 0 holds one case of EntryCases on each square, in the same x-major order, so case k lies at
// x = k / kZSquares, z = k % kZSquares. Each square must hold exactly one entry whose raw words
// and decoded fields match its case.
TEST(HiddenDataTest, EachFunctionTriggerKindAndActionDecodesFromItsSquare) {
    const auto decoded = Decode(Description());
    const world::HiddenData& data = decoded->data;
    // The streamed Lines().front() is only evaluated when the expectation fails, that is, when the
    // list holds at least one line.
    EXPECT_TRUE(decoded->problems.empty()) << decoded->problems.Lines().front();
    ASSERT_EQ(data.rooms.size(), static_cast<std::size_t>(kRooms));
    std::size_t triggers = 0;
    for (std::size_t k = 0; k < EntryCases().size(); ++k) {
        const EntryCase& expected = EntryCases()[k];
        SCOPED_TRACE(expected.label);
        const world::Square& square =
            SquareAt(data, 0, static_cast<int>(k) / kZSquares, static_cast<int>(k) % kZSquares);
        // Each case sits alone on its square, so its one entry is the one at firstEntry.
        ASSERT_EQ(square.entryCount, 1u);
        EXPECT_EQ(square.firstWord, CaseStart(k));
        ASSERT_EQ(square.wordCount, expected.words.size());
        // A square's raw words are a slice of the shared floorWords array, from firstWord for
        // wordCount words.
        const std::vector<std::uint16_t> words(data.floorWords.begin() + square.firstWord,
                                               data.floorWords.begin() + square.firstWord + square.wordCount);
        EXPECT_EQ(words, expected.words);
        const world::FloorEntry& entry = data.entries.at(square.firstEntry);
        EXPECT_EQ(entry.function, expected.function);
        EXPECT_EQ(entry.subFunction, expected.subFunction);
        EXPECT_EQ(entry.room, expected.room);
        // A case gives a negative room exactly when no existing room is expected.
        EXPECT_EQ(entry.roomExists, expected.room >= 0);
        EXPECT_EQ(entry.slopeX, expected.slopeX);
        EXPECT_EQ(entry.slopeZ, expected.slopeZ);
        EXPECT_EQ(entry.triangleHeights, expected.triangleHeights);
        EXPECT_EQ(entry.cornerHeights, expected.cornerHeights);
        EXPECT_EQ(entry.diagonal, expected.diagonal);
        EXPECT_EQ(entry.timer, expected.timer);
        EXPECT_EQ(entry.once, expected.once);
        EXPECT_EQ(entry.mask, expected.mask);
        ASSERT_EQ(entry.actionCount, expected.actions.size());
        for (std::size_t a = 0; a < expected.actions.size(); ++a) {
            const world::TriggerAction& action = data.actions.at(entry.firstAction + a);
            const ExpectedAction& want = expected.actions[a];
            EXPECT_EQ(action.action, want.action);
            EXPECT_EQ(action.parameter, want.parameter);
            // Every action in the good level names a target that exists.
            EXPECT_TRUE(action.targetExists);
            EXPECT_EQ(action.hasTiming, want.hasTiming);
            EXPECT_EQ(action.timer, want.timer);
            EXPECT_EQ(action.once, want.once);
        }
        // Trigger places come in the order the trigger squares are met, so a running counter walks
        // data.triggers alongside the cases, and the count after the loop shows there are no extra
        // places.
        if (entry.function == world::floor_function::kTrigger) {
            ASSERT_LT(triggers, data.triggers.size());
            const world::TriggerPlace& place = data.triggers[triggers++];
            EXPECT_EQ(place.room, 0u);
            EXPECT_EQ(place.x, square.x);
            EXPECT_EQ(place.z, square.z);
            EXPECT_EQ(place.entry, square.firstEntry);
        }
    }
    EXPECT_EQ(triggers, data.triggers.size());
}

// Square (0, 0) of room 0 carries heights, box, material, the blocking flag and both linking room
// bytes. Square (0, 1) is a wall. The last square is plain, with box -1, no entries and 255 in its
// room-below byte with no room there.
TEST(HiddenDataTest, SquaresKeepHeightsBoxAndRoomsBelowAndAbove) {
    const auto decoded = Decode(Description());
    const world::Square& linked = SquareAt(decoded->data, 0, 0, 0);
    EXPECT_EQ(linked.floor, 2);
    EXPECT_EQ(linked.ceiling, -6);
    EXPECT_FALSE(linked.IsWall());
    EXPECT_EQ(linked.Box(), 5);
    EXPECT_EQ(linked.Material(), 3);
    EXPECT_TRUE(linked.Blocking());
    EXPECT_EQ(linked.roomBelowByte, 1);
    EXPECT_EQ(linked.roomAboveByte, 2);
    EXPECT_TRUE(linked.roomBelowExists && linked.roomAboveExists);
    EXPECT_TRUE(SquareAt(decoded->data, 0, 0, 1).IsWall());
    const world::Square& plain = SquareAt(decoded->data, 0, kXSquares - 1, kZSquares - 1);
    EXPECT_EQ(plain.x, kXSquares - 1);
    EXPECT_EQ(plain.z, kZSquares - 1);
    EXPECT_EQ(plain.Box(), -1);
    EXPECT_EQ(plain.entryCount, 0u);
    EXPECT_EQ(plain.roomBelowByte, 255);
    EXPECT_FALSE(plain.roomBelowExists);
    EXPECT_EQ(decoded->data.rooms[1].squares.size(), 4u);
    EXPECT_EQ(decoded->data.tails[0].waterScheme, kRoom0Tail[0]);
    EXPECT_EQ(decoded->data.tails[0].reverb, kRoom0Tail[1]);
    EXPECT_EQ(decoded->data.tails[0].alternateGroup, kRoom0Tail[2]);
}

// Checks every other kind of record the hidden data keeps against the lists the good level was
// written from.
TEST(HiddenDataTest, CamerasSinksFlybysSoundsAiLightsSpritesAndAnimatedTextures) {
    const auto decoded = Decode(Description());
    const world::HiddenData& data = decoded->data;

    ASSERT_EQ(data.cameras.size(), Cameras().size());
    for (std::size_t i = 0; i < Cameras().size(); ++i) {
        EXPECT_EQ(data.cameras[i].position.x, Cameras()[i].position.x);
        EXPECT_EQ(data.cameras[i].position.z, Cameras()[i].position.z);
        EXPECT_EQ(data.cameras[i].room, Cameras()[i].room);
        // Only the camera a "current" action names is a sink.
        EXPECT_EQ(data.cameras[i].sink, i == 2) << i;
    }
    // Camera 2 is a sink, so its room field holds the sink's strength, not a room.
    EXPECT_EQ(data.cameras[2].room, kSinkStrength);
    const world::HiddenDataCounts counts = world::CountHiddenData(data);
    // CountHiddenData reports sinks apart from the cameras.
    EXPECT_EQ(counts.cameras, 2u);
    EXPECT_EQ(counts.sinks, 1u);

    // Sequence 0's cameras ordered by their stored index, then sequence 3.
    ASSERT_EQ(data.flybys.size(), 2u);
    EXPECT_EQ(data.flybys[0].sequence, 0);
    ASSERT_EQ(data.flybys[0].cameras.size(), 3u);
    // The decoded sequence runs through the stored indices 2, 3 and 0 in that order and numbers
    // them 0 to 2 in order. Each decoded camera matches the FlybyCameras record whose position in
    // the list equals its index.
    const std::uint32_t order[] = {2, 3, 0};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(data.flybys[0].cameras[k].index, order[k]);
        EXPECT_EQ(data.flybys[0].cameras[k].order, k);
        EXPECT_EQ(data.flybys[0].cameras[k].position.x, FlybyCameras()[order[k]].position.x);
        EXPECT_EQ(data.flybys[0].cameras[k].target.z, FlybyCameras()[order[k]].target.z);
    }
    EXPECT_EQ(data.flybys[1].sequence, 3);
    EXPECT_EQ(data.flybys[1].cameras.at(0).room, 1);

    ASSERT_EQ(data.soundSources.size(), 2u);
    EXPECT_EQ(data.soundSources[1].sound, 5);
    EXPECT_EQ(data.soundSources[1].soundDetail, 1);
    EXPECT_EQ(data.soundSources[1].position.y, -512);
    EXPECT_EQ(data.soundSources[1].flags, 0x80);

    ASSERT_EQ(data.aiObjects.size(), 1u);
    EXPECT_EQ(data.aiObjects[0].type, AiObjects()[0].type);
    EXPECT_EQ(data.aiObjects[0].room, 1);
    EXPECT_EQ(data.aiObjects[0].position.x, 3000);
    EXPECT_EQ(data.aiObjects[0].angle, 16384);

    ASSERT_EQ(data.lights.size(), Lights().size());
    for (std::size_t i = 0; i < Lights().size(); ++i) {
        const level_writer::LightRecord& stored = Lights()[i];
        const world::RoomLight& light = data.lights[i];
        EXPECT_EQ(light.room, 0u);
        // Light i has type i, so Lights() holds the types in order.
        EXPECT_EQ(light.type, i);
        EXPECT_EQ(light.position.x, stored.position.x);
        EXPECT_EQ(light.colour, stored.colour);
        EXPECT_EQ(light.intensity, stored.intensity);
        EXPECT_EQ(light.in, stored.in);
        EXPECT_EQ(light.out, stored.out);
        EXPECT_EQ(light.length, stored.length);
        EXPECT_EQ(light.cutoff, stored.cutoff);
        EXPECT_EQ(light.direction, stored.direction);
    }

    ASSERT_EQ(data.roomSprites.size(), 1u);
    // The one room sprite resolves both its vertex and its sprite texture, and its position is
    // taken from that vertex.
    EXPECT_TRUE(data.roomSprites[0].vertexExists && data.roomSprites[0].textureExists);
    EXPECT_EQ(data.roomSprites[0].position.x, kSpriteVertexX);
    EXPECT_EQ(data.roomSprites[0].position.y, kSpriteVertexY);
    EXPECT_EQ(data.roomSprites[0].position.z, kSpriteVertexZ);
    ASSERT_EQ(data.spriteItems.size(), 1u);
    // The one sprite item is item 2, drawn with sprite texture 0.
    EXPECT_EQ(data.spriteItems[0].item, 2u);
    EXPECT_EQ(data.spriteItems[0].spriteTexture, 0);

    ASSERT_EQ(data.animatedTextures.size(), AnimatedTextureGroups().size());
    for (std::size_t g = 0; g < AnimatedTextureGroups().size(); ++g)
        EXPECT_EQ(data.animatedTextures[g], AnimatedTextureGroups()[g]);
}

// Damaged levels: each change to the good level, the problem it must list
// and what the decode must make of it.
struct DamagedCase {
    const char* label;
    // Changes the good level in place. The Damage argument is passed on to BuildLevelFile, though
    // each case in kDamagedCases leaves it untouched.
    std::function<void(level_writer::Level&, level_writer::Damage&)> damage;
    // The problem kind that must be listed at least once; other problems may be listed beside it.
    std::string_view problem;
    // Runs on the decoded data to check what the decode kept of the damaged part.
    std::function<void(const world::HiddenData&)> check;
};

// Replaces the list of case `k`'s square with `words` at the end of the
// floor data.
void ListAtEnd(level_writer::Level& level, std::size_t square, const std::vector<std::uint16_t>& words) {
    // The list starts at the current word count, which is where the appended words land; each word
    // is written low byte first.
    const std::uint32_t start = level.floorData.count;
    for (std::uint16_t word : words) {
        level.floorData.bytes.push_back(static_cast<std::uint8_t>(word));
        level.floorData.bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    level.floorData.count += static_cast<std::uint32_t>(words.size());
    // Each sector record is 8 bytes and begins with the little-endian floor data index, which is
    // pointed at the new list.
    level.rooms[0].sectors.at(square * 8) = static_cast<std::uint8_t>(start);
    level.rooms[0].sectors.at(square * 8 + 1) = static_cast<std::uint8_t>(start >> 8);
}

// Returns entry e of square (x, z) in room 0. Asking past the square's entryCount throws
// out_of_range instead of reading the next square's entry, so a case whose decode keeps too few
// entries fails here.
const world::FloorEntry& EntryOf(const world::HiddenData& data, int x, int z, std::size_t e = 0) {
    const world::Square& square = SquareAt(data, 0, x, z);
    if (e >= square.entryCount) throw std::out_of_range("the square has fewer entries");
    return data.entries.at(square.firstEntry + e);
}

// The last square of room 0, which the good level leaves without a list.
constexpr std::size_t kSpare = kXSquares * kZSquares - 1;
// The same square as kSpare: in x-major order, index kXSquares * kZSquares - 1 is (kXSquares - 1,
// kZSquares - 1).
constexpr int kSpareX = kXSquares - 1, kSpareZ = kZSquares - 1;

using level_writer::ActionWord;
using level_writer::FloorHeader;
using level_writer::TimingWord;
using level_writer::TriggerSetup;

// Most cases append a list at the end of the floor data and point the spare square at it. This
// confines the damage to a square the good level leaves empty, so every other square still decodes
// as before.
const DamagedCase kDamagedCases[] = {
    {"a trigger's actions run off the floor data",
     [](level_writer::Level& level, level_writer::Damage&) {
         // The single action's third argument is false, so it is not marked last and the reader
         // looks for a fourth word past the end. The action already read must still be kept, and
         // the square's three words counted.
         ListAtEnd(level, kSpare, {FloorHeader(4, 0, true), TriggerSetup(0, false, 31), ActionWord(0, 1, false)});
     },
     world::problem::kFloorListPastEnd,
     [](const world::HiddenData& data) {
         const world::FloorEntry& entry = EntryOf(data, kSpareX, kSpareZ);
         EXPECT_EQ(entry.actionCount, 1u);
         EXPECT_EQ(SquareAt(data, 0, kSpareX, kSpareZ).wordCount, 3u);
     }},
    {"a camera's timing word lies past the floor data",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Action 1, the camera, expects a timing word after it, but the list ends at the action
         // word, so the action is kept with no timing.
         ListAtEnd(level, kSpare, {FloorHeader(4, 0, true), TriggerSetup(0, false, 31), ActionWord(1, 0, false)});
     },
     world::problem::kFloorListPastEnd,
     [](const world::HiddenData& data) {
         const world::FloorEntry& entry = EntryOf(data, kSpareX, kSpareZ);
         ASSERT_EQ(entry.actionCount, 1u);
         EXPECT_FALSE(data.actions[entry.firstAction].hasTiming);
     }},
    {"a list without an end bit",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Neither header is marked as the end, so the reader runs off the two words and must
         // still keep both entries.
         ListAtEnd(level, kSpare, {FloorHeader(5, 0, false), FloorHeader(19, 0, false)});
     },
     world::problem::kFloorListPastEnd,
     [](const world::HiddenData& data) { EXPECT_EQ(SquareAt(data, 0, kSpareX, kSpareZ).entryCount, 2u); }},
    {"a list that starts past the floor data",
     [](level_writer::Level& level, level_writer::Damage&) {
         // 0xFFFF as the square's floor data index lies past the floor data, so the square gets no
         // entries.
         level.rooms[0].sectors.at(kSpare * 8) = 0xFF;
         level.rooms[0].sectors.at(kSpare * 8 + 1) = 0xFF;
     },
     world::problem::kFloorListStartsPast,
     [](const world::HiddenData& data) { EXPECT_EQ(SquareAt(data, 0, kSpareX, kSpareZ).entryCount, 0u); }},
    {"an unknown function ends the list",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Function 25 stops the reading, so the third header is never reached even though it is
         // marked as the end. The square keeps the known entry and the unknown one, held by its
         // number.
         ListAtEnd(level, kSpare, {FloorHeader(5, 0, false), FloorHeader(25, 0, false), FloorHeader(19, 0, true)});
     },
     world::problem::kFloorFunctionUnknown,
     [](const world::HiddenData& data) {
         ASSERT_EQ(SquareAt(data, 0, kSpareX, kSpareZ).entryCount, 2u);
         EXPECT_EQ(EntryOf(data, kSpareX, kSpareZ, 1).function, 25);
         EXPECT_EQ(world::FloorFunctionName(25), "function 25");
     }},
    {"function 0 is unknown too",
     [](level_writer::Level& level, level_writer::Damage&) { ListAtEnd(level, kSpare, {FloorHeader(0, 0, true)}); },
     world::problem::kFloorFunctionUnknown,
     [](const world::HiddenData& data) { EXPECT_EQ(SquareAt(data, 0, kSpareX, kSpareZ).entryCount, 1u); }},
    {"a trigger names an item that does not exist",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Item 900 does not exist. The action is kept and named with its target marked missing,
         // and because the spare square is the last square, its trigger place is the last one.
         ListAtEnd(level, kSpare, {FloorHeader(4, 0, true), TriggerSetup(0, false, 31), ActionWord(0, 900, true)});
     },
     world::problem::kTriggerItemMissing,
     [](const world::HiddenData& data) {
         const world::FloorEntry& entry = EntryOf(data, kSpareX, kSpareZ);
         ASSERT_EQ(entry.actionCount, 1u);
         EXPECT_EQ(world::ActionTarget(data.actions[entry.firstAction]), "item 900 (missing)");
         EXPECT_EQ(data.triggers.back().entry, SquareAt(data, 0, kSpareX, kSpareZ).firstEntry);
     }},
    {"a trigger names a camera that does not exist, as a current",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Action 2 is a current toward sink 50, which does not exist. A missing sink is not
         // counted, so the good level's one sink stays the only one.
         ListAtEnd(level, kSpare, {FloorHeader(4, 0, true), TriggerSetup(0, false, 31), ActionWord(2, 50, true)});
     },
     world::problem::kTriggerCameraMissing,
     [](const world::HiddenData& data) {
         const world::FloorEntry& entry = EntryOf(data, kSpareX, kSpareZ);
         EXPECT_EQ(world::ActionTarget(data.actions.at(entry.firstAction)), "sink 50 (missing)");
         EXPECT_EQ(world::CountHiddenData(data).sinks, 1u);
     }},
    {"a trigger names a flyby sequence that does not exist",
     [](level_writer::Level& level, level_writer::Damage&) {
         // The flyby action is followed by its timing word, and sequence 9 is not among the
         // level's flybys.
         ListAtEnd(level, kSpare,
                   {FloorHeader(4, 0, true), TriggerSetup(0, false, 31), ActionWord(12, 9, false),
                    TimingWord(0, false, true)});
     },
     world::problem::kTriggerFlybyMissing,
     [](const world::HiddenData& data) {
         const world::FloorEntry& entry = EntryOf(data, kSpareX, kSpareZ);
         EXPECT_EQ(world::ActionTarget(data.actions.at(entry.firstAction)), "flyby 9 (missing)");
     }},
    {"an unknown trigger kind and action are kept by number",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Kind 40 and action 20 lie beyond the known ones. Both are kept, and their names fall
         // back to the numbers.
         ListAtEnd(level, kSpare, {FloorHeader(4, 40, true), TriggerSetup(0, false, 31), ActionWord(20, 7, true)});
     },
     world::problem::kTriggerKindUnknown,
     [](const world::HiddenData& data) {
         const world::FloorEntry& entry = EntryOf(data, kSpareX, kSpareZ);
         EXPECT_EQ(world::TriggerKindName(entry.subFunction), "kind 40");
         ASSERT_EQ(entry.actionCount, 1u);
         EXPECT_EQ(world::ActionName(data.actions[entry.firstAction].action), "action 20");
     }},
    {"a square opens into its own room",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Function 1 with room word 0 opens into room 0, the square's own room.
         ListAtEnd(level, kSpare, {FloorHeader(1, 0, true), 0});
     },
     world::problem::kSquareLeadsIntoItself,
     [](const world::HiddenData& data) { EXPECT_EQ(EntryOf(data, kSpareX, kSpareZ).room, 0); }},
    {"a square's room below is its own room",
     [](level_writer::Level& level, level_writer::Damage&) { level.rooms[0].sectors.at(kSpare * 8 + 4) = 0; },
     world::problem::kSquareLeadsIntoItself,
     [](const world::HiddenData& data) { EXPECT_EQ(SquareAt(data, 0, kSpareX, kSpareZ).roomBelowByte, 0); }},
    {"a square's room above does not exist",
     [](level_writer::Level& level, level_writer::Damage&) { level.rooms[0].sectors.at(kSpare * 8 + 6) = 77; },
     world::problem::kSquareRoomMissing,
     [](const world::HiddenData& data) {
         EXPECT_EQ(SquareAt(data, 0, kSpareX, kSpareZ).roomAboveByte, 77);
         EXPECT_FALSE(SquareAt(data, 0, kSpareX, kSpareZ).roomAboveExists);
     }},
    {"an opening into a room that does not exist",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Room 300 does not exist, so the opening keeps the number but with roomExists false.
         ListAtEnd(level, kSpare, {FloorHeader(1, 0, true), 300});
     },
     world::problem::kOpeningRoomMissing,
     [](const world::HiddenData& data) { EXPECT_FALSE(EntryOf(data, kSpareX, kSpareZ).roomExists); }},
    {"lists that overlap without end read no more than twice the floor data",
     [](level_writer::Level& level, level_writer::Damage&) {
         // 2,000 squares, each starting one word further into one list of
         // 2,000 words without an end bit.
         constexpr int kSide = 50, kDeep = 40;
         // Square k starts at word k + 1 of one endless list. Read in full, the lists would cost
         // 2,000 + 1,999 + ... words. The check sums each distinct start once and holds both that
         // sum and the entries to about twice the floor data.
         std::vector<level_writer::Sector> sectors(kSide * kDeep);
         for (std::size_t k = 0; k < sectors.size(); ++k) sectors[k].floorDataIndex = static_cast<std::uint16_t>(k + 1);
         level.rooms[1].numXSectors = kSide;
         level.rooms[1].numZSectors = kDeep;
         level.rooms[1].sectors = level_writer::Sectors(sectors);
         // kSide * kDeep + 1 copies of one header, none marked last, so every list runs to the end
         // of the floor data.
         level.floorData =
             level_writer::FloorData(std::vector<std::uint16_t>(kSide * kDeep + 1, FloorHeader(5, 0, false)));
         // The floor data is replaced, so every other room's sectors are zeroed, leaving only room
         // 1 pointing into it.
         for (auto& room : level.rooms) {
             if (&room != &level.rooms[1]) room.sectors.assign(room.sectors.size(), 0);
         }
     },
     world::problem::kFloorListsTooLong,
     [](const world::HiddenData& data) {
         std::size_t read = 0;
         // One flag for each possible start word, plus one for a start at the very end, so lists
         // that start at the same word are summed once.
         std::vector<bool> counted(data.floorWords.size() + 1);
         for (const world::Square& square : data.rooms[1].squares) {
             if (!counted[square.firstWord]) read += square.wordCount;
             counted[square.firstWord] = true;
         }
         EXPECT_LE(read, 2 * data.floorWords.size() + 1024);
         EXPECT_LE(data.entries.size(), 2 * data.floorWords.size() + 1024);
     }},
    {"squares sharing a list of many triggers list no more than the limit",
     [](level_writer::Level& level, level_writer::Damage&) {
         // 2,000 squares share one list of 40 triggers: 80,000 trigger squares.
         std::vector<std::uint16_t> words;
         // Only the fortieth trigger's header is marked as the end of the list.
         for (int t = 0; t < 40; ++t)
             words.insert(words.end(),
                          {FloorHeader(4, 0, t == 39), TriggerSetup(0, false, 31), ActionWord(0, 0, true)});
         // Taken before ListAtEnd appends, so it is the new list's first word.
         const std::uint32_t start = level.floorData.count;
         ListAtEnd(level, kSpare, words);
         level_writer::Sector shared;
         shared.floorDataIndex = static_cast<std::uint16_t>(start);
         level.rooms[1].numXSectors = 50;
         level.rooms[1].numZSectors = 40;
         // Every square of room 1 copies the one sector record, so each names the shared list. The
         // places listed must stop at kMostTriggerPlaces.
         level.rooms[1].sectors = level_writer::Sectors(std::vector<level_writer::Sector>(50 * 40, shared));
     },
     world::problem::kTriggersPastLimit,
     [](const world::HiddenData& data) {
         EXPECT_EQ(data.triggers.size(), world::kMostTriggerPlaces);
         // The list itself is read once.
         EXPECT_LE(data.entries.size(), EntryCases().size() + 40);
     }},
    {"a camera lies in a room that does not exist; a sink's room is its strength",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Camera 0 is put in room 40, which does not exist. Camera 2, the sink, gets 30000 as its
         // strength and must still decode as a sink.
         auto cameras = Cameras();
         cameras[0].room = 40;
         cameras[2].room = 30000;
         level.cameras = level_writer::Cameras(cameras);
     },
     world::problem::kCameraRoomMissing,
     [](const world::HiddenData& data) {
         EXPECT_FALSE(data.cameras[0].roomExists);
         EXPECT_TRUE(data.cameras[2].sink);
     }},
    {"a flyby camera lies in a room that does not exist",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Record 1 decodes as the first camera of the second flyby (sequence 3). A negative room
         // counts as missing.
         auto cameras = FlybyCameras();
         cameras[1].room = -3;
         level.flybyCameras = level_writer::FlybyCameras(cameras);
     },
     world::problem::kFlybyRoomMissing,
     [](const world::HiddenData& data) { EXPECT_FALSE(data.flybys.at(1).cameras.at(0).roomExists); }},
    {"a sound source plays a sound the map does not name",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Neither sound finds a sound detail, so each source is kept with soundDetail -1 and its
         // sound number unchanged.
         auto sources = SoundSources();
         sources[0].sound = 1;
         sources[1].sound = 5000;
         level.soundSources = level_writer::SoundSources(sources);
     },
     world::problem::kSoundMissing,
     [](const world::HiddenData& data) {
         EXPECT_EQ(data.soundSources[0].soundDetail, -1);
         EXPECT_EQ(data.soundSources[1].soundDetail, -1);
         EXPECT_EQ(data.soundSources[1].sound, 5000);
     }},
    {"a sound map entry past the sound details",
     [](level_writer::Level& level, level_writer::Damage&) { level.soundMap[10] = 2; }, world::problem::kSoundMissing,
     [](const world::HiddenData& data) { EXPECT_EQ(data.soundSources[1].soundDetail, -1); }},
    {"an AI object lies in a room that does not exist",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Room 3 does not exist in the good level, so the object keeps the number with roomExists
         // false.
         auto objects = AiObjects();
         objects[0].room = 3;
         level.aiObjects = level_writer::AiObjects(objects);
     },
     world::problem::kAiRoomMissing, [](const world::HiddenData& data) { EXPECT_FALSE(data.aiObjects[0].roomExists); }},
    {"a room sprite stands on a vertex its room lacks",
     [](level_writer::Level& level, level_writer::Damage&) {
         // The sprite names vertex 2, which room 0 lacks; the sprite is still listed, with
         // vertexExists false.
         level.rooms[0].sprites = level_writer::RoomSprites({{2, 1}});
     },
     world::problem::kRoomSpriteVertexMissing,
     [](const world::HiddenData& data) { EXPECT_FALSE(data.roomSprites.at(0).vertexExists); }},
    {"a sprite sequence names a sprite texture that does not exist",
     [](level_writer::Level& level, level_writer::Damage&) {
         level.spriteSequences = level_writer::SpriteSequences({{kSpriteObject, 1, 2}});
     },
     world::problem::kSpriteTextureMissing,
     [](const world::HiddenData& data) { EXPECT_FALSE(data.spriteItems.at(0).textureExists); }},
    {"animated texture groups claim more than the array holds",
     [](level_writer::Level& level, level_writer::Damage&) {
         level.animatedTextures = level_writer::AnimatedTextures({{0, 1}, {2, 3, 4}});
         level.animatedTextures.bytes[0] = 3;  // three groups claimed
         // Two groups are written, then the count is raised to three and the last word is cut off
         // (2 bytes, one from the count). The second group runs short and the third is absent, so
         // only the first whole group is kept.
         level.animatedTextures.bytes.resize(level.animatedTextures.bytes.size() - 2);
         level.animatedTextures.count -= 1;
     },
     world::problem::kAnimatedTexturesPastEnd,
     [](const world::HiddenData& data) { EXPECT_EQ(data.animatedTextures.size(), 1u); }},
    {"an animated texture group names an object texture that does not exist",
     [](level_writer::Level& level, level_writer::Damage&) {
         // Object texture 9 does not exist; the group is still kept with 9 in it.
         level.animatedTextures = level_writer::AnimatedTextures({{0, 9}});
     },
     world::problem::kAnimatedTextureMissing,
     [](const world::HiddenData& data) { EXPECT_EQ(data.animatedTextures.at(0)[1], 9); }},
};

// Each case starts from a fresh good level, so one case's damage never carries into the next.
// Decode also checks the guarantees on every damaged decode.
TEST(HiddenDataTest, DamagedLevelsListTheirProblemAndKeepWhatCanBeRead) {
    for (const DamagedCase& damaged : kDamagedCases) {
        SCOPED_TRACE(damaged.label);
        level_writer::Level level = Description();
        level_writer::Damage damage;
        damaged.damage(level, damage);
        const auto decoded = Decode(level, damage);
        EXPECT_GE(decoded->problems.Count(damaged.problem), 1u);
        damaged.check(decoded->data);
    }
}

// Every view of a trigger (the lists, the square's details, the
// comparison) names an action in these words: the same verb for an item
// looked at as for one activated, the target marked when missing.
TEST(HiddenDataTest, ActionsAreNamedInOneSetOfWords) {
    namespace a = world::trigger_action;
    struct Case {
        std::uint8_t action;
        std::uint16_t parameter;
        bool exists;
        bool timing;
        std::uint8_t timer;
        bool once;
        const char* words;
    };
    // The last row's action 20 is unknown, so its words fall back to the action and parameter
    // numbers. The camera row adds its 4-second timer and once flag, while the flyby row, timed
    // but with timer 0 and not once, adds no timing words.
    const Case cases[] = {
        {a::kItem, 17, true, false, 0, false, "activates item 17"},
        {a::kLookAt, 3, true, false, 0, false, "looks at item 3"},
        {a::kLookAt, 900, false, false, 0, false, "looks at item 900 (missing)"},
        {a::kCurrent, 2, true, false, 0, false, "current toward sink 2"},
        {a::kCamera, 3, true, true, 4, true, "camera 3 for 4 s once"},
        {a::kFlyby, 9, false, true, 0, false, "flyby 9 (missing)"},
        {a::kMusicTrack, 5, true, false, 0, false, "music track 5"},
        {20, 7, true, false, 0, false, "action 20 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        world::TriggerAction action;
        action.action = c.action;
        action.parameter = c.parameter;
        action.targetExists = c.exists;
        action.hasTiming = c.timing;
        action.timer = c.timer;
        action.once = c.once;
        EXPECT_EQ(world::ActionWords(action), c.words);
    }
}

}  // namespace
