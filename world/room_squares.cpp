/*
 * Decodes every room's sector grid into Square entries in HiddenData, checks each square's links
 * to the rooms above and below, reads the floor-data list each square starts, and records the
 * squares whose lists hold trigger entries. DecodeRoomSquares walks the rooms in order,
 * DecodeSquare handles one square, and CheckRoomLink handles one link. Lists are cached by their
 * start word in ListsRead, so squares sharing a start read it only once, and one word budget caps
 * what all the lists read. Because rooms are visited in order, the trigger places and the square
 * that first reads a shared list follow that order.
 */
#include "room_squares.h"

#include <algorithm>

#include "level_reading.h"

namespace world {
namespace {

using reading::Held;

constexpr std::uint32_t kUnread = 0xFFFFFFFF;

// One ListsRead serves the whole level, so a list reached from another room's square is still read
// only once and the budget covers every room.
struct ListsRead {
    std::vector<FloorListRead> byStart;  // per start word; wordCount kUnread: not read yet
    std::size_t budget = 0;              // words the lists may still read
};

void CheckRoomLink(std::uint8_t stored, std::size_t room, const FloorDataTargets& targets, const SquareName& where,
                   const char* which, bool* exists, WorldProblems& problems) {
    // A byte of 255 means no link: there is no check and no report, and the exists flag is left as
    // it was.
    if (stored == 255) return;
    *exists = stored < targets.rooms;
    // A link to an existing room that is the square's own room is reported separately. In a level
    // of 40 rooms, byte 40 is missing, and byte 7 on a square of room 7 leads into itself.
    if (!*exists)
        problems.Report(problem::kSquareRoomMissing,
                        [&] { return where.Text() + ": room " + which + " " + std::to_string(stored); });
    else if (stored == room)
        problems.Report(problem::kSquareLeadsIntoItself, [&] { return where.Text() + ": room " + which; });
}

void DecodeSquare(const records::RoomSector& stored, Square& square, std::size_t room, const FloorDataTargets& targets,
                  HiddenData& data, ListsRead& lists, WorldProblems& problems) {
    square.floorDataIndex = stored.floorDataIndex;
    square.boxWord = stored.boxWord;
    square.roomBelowByte = stored.roomBelow;
    square.floor = stored.floor;
    square.roomAboveByte = stored.roomAbove;
    square.ceiling = stored.ceiling;
    const SquareName where{room, square.x, square.z};
    CheckRoomLink(square.roomBelowByte, room, targets, where, "below", &square.roomBelowExists, problems);
    CheckRoomLink(square.roomAboveByte, room, targets, where, "above", &square.roomAboveExists, problems);

    const std::uint16_t start = square.floorDataIndex;
    // Start word 0 means the square has no list, and its list fields keep their defaults.
    if (start == 0) return;
    // A start past the held words is reported, and the square gets no list.
    if (start >= data.floorWords.size()) {
        problems.Report(problem::kFloorListStartsPast, [&] {
            return where.Text() + ": word " + std::to_string(start) + " of " + std::to_string(data.floorWords.size());
        });
        return;
    }
    // `start` is below both the word count and 65536, the two bounds on byStart's size.
    FloorListRead& read = lists.byStart[start];
    if (read.wordCount == kUnread) {
        // The first square to reach a start reads its list with what is left of the shared budget
        // and charges the words read to it. Later squares reuse the cached result.
        read = ReadFloorList(data.floorWords, start, lists.budget, targets, data, problems, where);
        lists.budget -= read.wordCount;
    }
    square.firstWord = start;
    square.wordCount = read.wordCount;
    square.firstEntry = read.firstEntry;
    square.entryCount = read.entryCount;
    // Each trigger entry adds a place for this square, so a list shared by several squares adds
    // one place per square. Once kMostTriggerPlaces is reached, each square that meets the limit
    // reports it and stops.
    for (std::uint32_t e = 0; e < read.entryCount; ++e) {
        if (data.entries[read.firstEntry + e].function != floor_function::kTrigger) continue;
        if (data.triggers.size() >= kMostTriggerPlaces) {
            problems.Report(problem::kTriggersPastLimit, [&] { return where.Text(); });
            break;
        }
        data.triggers.push_back(
            TriggerPlace{static_cast<std::uint32_t>(room), square.x, square.z, read.firstEntry + e});
    }
}

}  // namespace

void DecodeRoomSquares(const records::LevelRecords& level, const FloorDataTargets& targets, HiddenData& data,
                       WorldProblems& problems) {
    const trLevel& record = level.Level();
    const std::size_t words = Held(record.floorData, record.numFloorData);
    // Only the floor words that the record both claims and holds are copied.
    data.floorWords.assign(record.floorData.data(), record.floorData.data() + words);
    ListsRead lists;
    // A square names its list's start with 16 bits.
    lists.byStart.assign(std::min<std::size_t>(words, 65536), FloorListRead{kUnread, 0, 0});
    // For example, 10000 words allow 21024 words read in all.
    lists.budget = 2 * words + 1024;

    const std::size_t roomCount = targets.rooms;
    data.rooms.resize(roomCount);
    data.tails.resize(roomCount);
    for (std::size_t r = 0; r < roomCount; ++r) {
        const records::RoomRecords& room = level.rooms[r];
        data.tails[r] = RoomTail{room.waterScheme, room.reverb, room.alternateGroup};
        RoomSquares& squares = data.rooms[r];
        squares.xCount = room.xSectors;
        squares.zCount = room.zSectors;
        const std::uint64_t grid = std::uint64_t{room.xSectors} * room.zSectors;
        const std::size_t held = room.sectors.size();
        // A short grid is reported, but the held sectors are still decoded. Sectors past the grid
        // are decoded too.
        if (held < grid)
            problems.Report(problem::kSquaresShort, [&] {
                return "room " + std::to_string(r) + ": " + std::to_string(held) + " of " + std::to_string(grid);
            });
        squares.squares.resize(held);
        for (std::size_t k = 0; k < held; ++k) {
            Square& square = squares.squares[k];
            // Sectors are stored column by column: with zSectors 5, k = 12 is x 2, z 2.
            square.x = static_cast<std::uint16_t>(k / room.zSectors);
            square.z = static_cast<std::uint16_t>(k % room.zSectors);
            DecodeSquare(room.sectors[k], square, r, targets, data, lists, problems);
        }
    }
}

}  // namespace world
