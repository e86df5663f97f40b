/*
 * Fills each room of the level with a grid of squares and writes random floor-data lists into one
 * shared word array. Everything is drawn from one mt19937 seeded by `seed`, so the same inputs
 * give the same output. Each square gets a random box, a zero floor and a ceiling taken from the
 * room's top. Inner squares also get a list while the array is still shorter than `words`. Each
 * room's squares are converted before the next room starts, and the array is stored on the level
 * once all rooms are done.
 */
#include "bench_floor_data.h"

#include <algorithm>
#include <random>
#include <vector>

#include "hidden_records.h"

using namespace level_writer;

void AddFloorData(Level& level, std::uint32_t words, std::uint32_t items, std::uint32_t cameras, std::uint32_t seed) {
    std::mt19937 engine(seed);
    // Returns 0 when n is 0, so a level with no items or cameras still gets parameter 0 instead of
    // taking a modulo by zero.
    const auto below = [&](std::uint32_t n) { return n == 0 ? 0u : static_cast<unsigned>(engine() % n); };
    std::vector<std::uint16_t> floor{0};  // word 0 starts no list
    const auto rooms = static_cast<unsigned>(level.rooms.size());
    for (unsigned r = 0; r < rooms; ++r) {
        Room& room = level.rooms[r];
        std::vector<Sector> sectors(std::size_t{room.numXSectors} * room.numZSectors);
        // Every square is open from the room's floor to its ceiling, as
        // its walls stand on the room's edges.
        const auto top = static_cast<std::int32_t>(room.info[3]);
        for (std::size_t k = 0; k < sectors.size(); ++k) {
            Sector& sector = sectors[k];
            sector.box = static_cast<std::uint16_t>(below(2000) << 4 | below(16));
            sector.floor = 0;
            // Integer division rounds toward zero: a top of -2048 gives -8, and any positive top
            // clamps to 0.
            sector.ceiling = static_cast<std::int8_t>(std::clamp(top / 256, -126, 0));
            // The outer ring, along the walls and doorways, has no list;
            // every inner square has one.
            const std::size_t x = k / room.numZSectors, z = k % room.numZSectors;
            if (x == 0 || z == 0 || x + 1 == room.numXSectors || z + 1 == room.numZSectors) continue;
            // The budget is checked only when a list starts, so the array can end a few words past
            // `words`.
            if (floor.size() >= words) continue;
            sector.floorDataIndex = static_cast<std::uint16_t>(floor.size());
            // The list has one to three entries, and only the final one has its last flag set.
            const unsigned entries = 1 + below(3);
            for (unsigned e = 0; e < entries; ++e) {
                const bool last = e + 1 == entries;
                switch (below(6)) {
                    case 0:
                        floor.insert(floor.end(), {FloorHeader(2, 0, last), static_cast<std::uint16_t>(below(65536))});
                        break;
                    case 1:
                        floor.insert(floor.end(), {FloorHeader(1, 0, last), static_cast<std::uint16_t>(below(rooms))});
                        break;
                    case 2:
                        floor.insert(floor.end(), {SplitHeader(7 + below(12), 2, -3, last),
                                                   static_cast<std::uint16_t>(below(65536))});
                        break;
                    case 3:
                        floor.push_back(FloorHeader(below(2) != 0 ? 5 : 6, below(16), last));
                        break;
                    default: {
                        floor.insert(floor.end(),
                                     {FloorHeader(4, below(17), last), TriggerSetup(below(10), below(4) == 0, 31)});
                        const unsigned actions = 1 + below(4);
                        for (unsigned a = 0; a < actions; ++a) {
                            const bool end = a + 1 == actions;
                            // Kinds 1 and 12 are followed by a timing word, which then carries the
                            // end flag in place of the action word.
                            const unsigned kind = below(4) == 0 ? 1 + below(13) : 0;
                            const bool timed = kind == 1 || kind == 12;
                            // Kind 0 names an item, kinds 1 and 2 name a camera, and the rest take
                            // a value below 8.
                            const unsigned parameter = kind == 0 ? below(items) : kind <= 2 ? below(cameras) : below(8);
                            floor.push_back(ActionWord(kind, parameter, end && !timed));
                            if (timed) floor.push_back(TimingWord(below(10), below(2) == 0, end));
                        }
                        break;
                    }
                }
            }
        }
        room.sectors = Sectors(sectors);
    }
    level.floorData = FloorData(floor);
}
