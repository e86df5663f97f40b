/*
 * Puts floor-data entries into words. FloorEntryWords picks a phrasing by the entry's function and
 * hands triggers to TriggerWords, which lists flags, the mask and actions from the hidden data.
 * SquareFloorWords joins a square's entries and cuts the text at a byte limit. Indices into the
 * hidden lists are checked, so an entry pointing past them ends its listing early.
 */
#include "comparison/floor_entry_words.h"

#include <cctype>

#include "world/hidden_data_names.h"

namespace comparison {

namespace {

std::string Capitalised(std::string words) {
    if (!words.empty()) words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    return words;
}

std::string TriggerWords(const world::HiddenData& hidden, const world::FloorEntry& entry, std::size_t most) {
    std::string words = Capitalised(world::TriggerKindName(entry.subFunction)) + " trigger";
    if (entry.once) words += ", once";
    if (entry.timer != 0) words += ", timer " + std::to_string(entry.timer) + " s";
    std::string mask;
    // Bit 0 is written first, so a mask of 0b00011 reads "11000".
    for (int bit = 0; bit < 5; ++bit) mask += (entry.mask >> bit) & 1 ? '1' : '0';
    words += ", mask " + mask;
    std::string actions;
    // The limit is checked before each action, so the text may pass `most` by one action's words;
    // SquareFloorWords cuts it afterwards.
    for (std::uint32_t a = 0; a < entry.actionCount && actions.size() <= most; ++a) {
        const std::size_t at = static_cast<std::size_t>(entry.firstAction) + a;
        if (at >= hidden.actions.size()) break;
        actions += (actions.empty() ? "" : ", ") + world::ActionWords(hidden.actions[at]);
    }
    return words + (actions.empty() ? "" : ": " + actions);
}

}  // namespace

std::string FloorEntryWords(const world::HiddenData& hidden, const world::FloorEntry& entry, std::size_t most) {
    using namespace world::floor_function;
    switch (entry.function) {
        case kOpening:
            return "Opening into room " + std::to_string(entry.room) + (entry.roomExists ? "" : " (missing)");
        case kFloorSlope:
        case kCeilingSlope:
            return std::string(entry.function == kFloorSlope ? "Floor" : "Ceiling") + " slope: x " +
                   std::to_string(entry.slopeX) + ", z " + std::to_string(entry.slopeZ);
        case kTrigger:
            return TriggerWords(hidden, entry, most);
        case kDeath:
            return "Death";
        default:
            break;
    }
    std::string words = Capitalised(world::FloorFunctionName(entry.function));
    // Functions from kFirstSplit to kLastSplit also carry two triangle heights and four corner
    // heights.
    if (entry.function >= kFirstSplit && entry.function <= kLastSplit)
        words += ": heights " + std::to_string(entry.triangleHeights[0]) + ", " +
                 std::to_string(entry.triangleHeights[1]) + "; corners " + std::to_string(entry.cornerHeights[0]) +
                 " " + std::to_string(entry.cornerHeights[1]) + " " + std::to_string(entry.cornerHeights[2]) + " " +
                 std::to_string(entry.cornerHeights[3]);
    return words;
}

std::string SquareFloorWords(const world::HiddenData& hidden, const world::Square& square, std::size_t most) {
    std::string words;
    for (std::uint32_t e = 0; e < square.entryCount; ++e) {
        const std::size_t at = static_cast<std::size_t>(square.firstEntry) + e;
        if (at >= hidden.entries.size()) break;
        // Checked before each entry so a long list stops early; here words.size() is at most
        // `most`, so the next limit cannot wrap: most 100 with 40 bytes written leaves 60.
        if (words.size() > most) {
            words.resize(most);
            return words + "...";
        }
        words += (words.empty() ? "" : "; ") + FloorEntryWords(hidden, hidden.entries[at], most - words.size());
    }
    // The last entry appended may have run past the limit, so the cut is made once more.
    if (words.size() > most) {
        words.resize(most);
        words += "...";
    }
    return words;
}

}  // namespace comparison
