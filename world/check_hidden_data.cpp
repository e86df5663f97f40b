/*
 * Walks the hidden data in order: rooms and their squares, then entries, triggers and flyby
 * sequences. It returns a message for the first index that falls outside its vector, or for the
 * first flyby that is out of order.
 */
#include "check_hidden_data.h"

namespace world {
namespace {

// The sum is taken in 64 bits. An empty range at the very end passes: first 10 with count 0 in a
// size of 10.
bool Inside(std::uint64_t first, std::uint64_t count, std::size_t size) {
    return first + count <= size;
}

}  // namespace

std::optional<std::string> CheckHiddenData(const HiddenData& data) {
    if (data.tails.size() != data.rooms.size()) return "rooms and their tails differ in number";
    for (std::size_t r = 0; r < data.rooms.size(); ++r) {
        const RoomSquares& room = data.rooms[r];
        // The product is widened to size_t before the compare.
        if (room.squares.size() > std::size_t{room.xCount} * room.zCount)
            return "room " + std::to_string(r) + " holds more squares than its grid";
        for (const Square& square : room.squares) {
            if (square.x >= room.xCount || square.z >= room.zCount)
                return "room " + std::to_string(r) + " has a square outside its grid";
            if (!Inside(square.firstWord, square.wordCount, data.floorWords.size()))
                return "room " + std::to_string(r) + " has a square whose words lie outside the floor data";
            if (!Inside(square.firstEntry, square.entryCount, data.entries.size()))
                return "room " + std::to_string(r) + " has a square whose entries lie outside the entries";
        }
    }
    for (std::size_t e = 0; e < data.entries.size(); ++e) {
        const FloorEntry& entry = data.entries[e];
        if (!Inside(entry.firstWord, entry.wordCount, data.floorWords.size()))
            return "entry " + std::to_string(e) + " lies outside the floor data";
        if (!Inside(entry.firstAction, entry.actionCount, data.actions.size()))
            return "entry " + std::to_string(e) + " has actions outside the actions";
    }
    for (const TriggerPlace& trigger : data.triggers) {
        // The entry's function is read only after its index is known to be inside, thanks to the
        // short-circuit.
        if (trigger.room >= data.rooms.size() || trigger.entry >= data.entries.size() ||
            data.entries[trigger.entry].function != floor_function::kTrigger)
            return "a trigger names a room or an entry that is not a trigger";
    }
    for (const FlybySequence& flyby : data.flybys) {
        // Each later camera must carry the sequence's number and an order no lower than the one
        // before it, so equal orders pass.
        for (std::size_t k = 1; k < flyby.cameras.size(); ++k) {
            if (flyby.cameras[k].sequence != flyby.sequence || flyby.cameras[k].order < flyby.cameras[k - 1].order)
                return "flyby sequence " + std::to_string(flyby.sequence) + " is out of order";
        }
    }
    return std::nullopt;
}

}  // namespace world
