/*
 * Decodes one square's floor-data list into entries and trigger actions appended to HiddenData.
 * ListReader walks the words from a start index, one entry per header word, and each header's
 * function decides how many body words follow and how they split into fields. Every word comes
 * through Next, which stops at the end of the words or the budget and reports it; the entry read
 * so far is kept and the list ends there. Indices that entries name are checked against
 * FloorDataTargets, and every problem is reported against the SquareName given.
 */
#include "floor_data_list.h"

#include <algorithm>

namespace world {
namespace {

constexpr std::uint16_t kLast = 0x8000;

// Sign-extends the low five bits: 15 stays 15, 16 becomes -16, 31 becomes -1.
std::int8_t Int5(unsigned bits) {
    const int value = static_cast<int>(bits & 31u);
    return static_cast<std::int8_t>(value >= 16 ? value - 32 : value);
}

class ListReader {
public:
    // The end is the nearer of the words' end and the budget. With 100 words, start 90 and budget
    // 20, it is word 100, and running into it is kFloorListPastEnd. With budget 5, it is word 95,
    // and running into it is kFloorListsTooLong. Start is taken to lie within the words.
    ListReader(const std::vector<std::uint16_t>& words, std::uint32_t start, std::size_t budget,
               const FloorDataTargets& targets, HiddenData& data, WorldProblems& problems, const SquareName& where)
        : words_(words),
          start_(start),
          end_(start + std::min<std::size_t>(budget, words.size() - start)),
          pastEnd_(budget < words.size() - start ? problem::kFloorListsTooLong : problem::kFloorListPastEnd),
          at_(start),
          targets_(targets),
          data_(data),
          problems_(problems),
          where_(where) {}

    // Reads entries until a header has the end bit. firstEntry and entryCount locate them in
    // data.entries, and wordCount counts every word consumed, including those of an entry that was
    // cut off.
    FloorListRead Read() {
        FloorListRead read;
        read.firstEntry = static_cast<std::uint32_t>(data_.entries.size());
        bool last = false;
        while (!last) {
            std::uint16_t header = 0;
            if (!Next(&header)) break;
            FloorEntry entry;
            entry.header = header;
            // Header layout: function in bits 0-4, sub-function in bits 8-14, end flag in bit 15;
            // split functions reuse bits 5-14 as heights instead.
            entry.function = static_cast<std::uint8_t>(header & 31u);
            entry.subFunction = static_cast<std::uint8_t>(header >> 8 & 127u);
            // at_ already points past the header here.
            entry.firstWord = at_ - 1;
            last = (header & kLast) != 0;
            // An entry the list ends inside is kept as far as it was read.
            const bool whole = ReadBody(entry);
            entry.wordCount = at_ - entry.firstWord;
            data_.entries.push_back(entry);
            // A cut-off entry or an unknown function ends the list even without its end bit,
            // because nothing after it can be located.
            if (!whole) break;
        }
        read.wordCount = at_ - start_;
        read.entryCount = static_cast<std::uint32_t>(data_.entries.size()) - read.firstEntry;
        return read;
    }

private:
    // A failed read ends the list in every caller, so each list reports running out at most once.
    bool Next(std::uint16_t* word) {
        if (at_ >= end_) {
            problems_.Report(pastEnd_, [&] { return where_.Text() + ": list from word " + std::to_string(start_); });
            return false;
        }
        *word = words_[at_++];
        return true;
    }

    // Reads the entry's own words; false when the list ends inside it.
    bool ReadBody(FloorEntry& entry) {
        using namespace floor_function;
        const std::uint8_t f = entry.function;
        // An opening carries one room word. A missing room and a room equal to the square's own
        // room are both reported, but the entry is kept, with roomExists telling which.
        if (f == kOpening) {
            std::uint16_t room = 0;
            if (!Next(&room)) return false;
            entry.room = room;
            entry.roomExists = room < targets_.rooms;
            if (!entry.roomExists)
                problems_.Report(problem::kOpeningRoomMissing,
                                 [&] { return where_.Text() + ": room " + std::to_string(room); });
            else if (room == where_.room)
                problems_.Report(problem::kSquareLeadsIntoItself, [&] { return where_.Text() + ": opening"; });
            return true;
        }
        if (f == kFloorSlope || f == kCeilingSlope) {
            std::uint16_t slope = 0;
            if (!Next(&slope)) return false;
            // The low byte is the X tilt and the high byte the Z tilt, each a signed byte; for
            // example, 0xFE03 gives slopeX 3 and slopeZ -2.
            entry.slopeX = static_cast<std::int8_t>(slope & 0xFF);
            entry.slopeZ = static_cast<std::int8_t>(slope >> 8);
            return true;
        }
        if (f == kTrigger) return ReadTrigger(entry);
        // These functions have no words past their header.
        if (f == kDeath || f == kClimbableWalls || f == kMonkeyBars || (f >= kFirstFurther && f <= kLastFurther))
            return true;
        if (f >= kFirstSplit && f <= kLastSplit) {
            // The one extra word of a split entry holds four 4-bit corner heights, with corner 0
            // in the lowest nibble; for example, 0x4321 gives corners 1, 2, 3 and 4.
            entry.subFunction = 0;  // its bits hold the heights
            entry.triangleHeights = {Int5(entry.header >> 5), Int5(entry.header >> 10)};
            entry.diagonal = (f == 8 || f == 10 || f == 13 || f == 14 || f == 17 || f == 18) ? 1 : 0;
            std::uint16_t corners = 0;
            if (!Next(&corners)) return false;
            for (int k = 0; k < 4; ++k) entry.cornerHeights[k] = static_cast<std::uint8_t>(corners >> (4 * k) & 15u);
            return true;
        }
        // The length of an unknown function cannot be known, so the list cannot go on past it; the
        // entry is kept with only its header word.
        problems_.Report(problem::kFloorFunctionUnknown, [&] {
            return where_.Text() + ": function " + std::to_string(f) + " at word " + std::to_string(entry.firstWord);
        });
        return false;
    }

    // A trigger is its header, a setup word, then action words up to one with the end bit. An
    // unknown kind is reported but read as usual. For example, header, setup word and two plain
    // actions, the second with bit 15 set, make wordCount 4.
    bool ReadTrigger(FloorEntry& entry) {
        entry.firstAction = static_cast<std::uint32_t>(data_.actions.size());
        if (entry.subFunction >= kKnownTriggerKinds)
            problems_.Report(problem::kTriggerKindUnknown,
                             [&] { return where_.Text() + ": kind " + std::to_string(entry.subFunction); });
        if (!Next(&entry.setupWord)) return false;
        // Setup word layout: timer in bits 0-7, once in bit 8, mask in bits 9-13.
        entry.timer = static_cast<std::uint8_t>(entry.setupWord & 0xFF);
        entry.once = (entry.setupWord & 0x100) != 0;
        entry.mask = static_cast<std::uint8_t>(entry.setupWord >> 9 & 31u);
        bool last = false;
        bool whole = true;
        while (!last) {
            std::uint16_t word = 0;
            if (!Next(&word)) {
                whole = false;
                break;
            }
            TriggerAction action;
            action.word = word;
            // Action word layout: parameter in bits 0-9, action in bits 10-14, end flag in bit 15.
            action.action = static_cast<std::uint8_t>(word >> 10 & 31u);
            action.parameter = static_cast<std::uint16_t>(word & 0x3FF);
            last = (word & kLast) != 0;
            CheckTarget(action);
            if (action.action == trigger_action::kCamera || action.action == trigger_action::kFlyby) {
                // The timing word that follows carries the end bit.
                if (!Next(&action.timingWord)) {
                    // An action cut off before its timing word is still kept, with hasTiming left
                    // false.
                    data_.actions.push_back(action);
                    whole = false;
                    break;
                }
                action.hasTiming = true;
                // The timing word holds the timer in bits 0-7 and the once flag in bit 8, as the
                // setup word does.
                action.timer = static_cast<std::uint8_t>(action.timingWord & 0xFF);
                action.once = (action.timingWord & 0x100) != 0;
                last = (action.timingWord & kLast) != 0;
            }
            data_.actions.push_back(action);
        }
        entry.actionCount = static_cast<std::uint32_t>(data_.actions.size()) - entry.firstAction;
        // Read sets the same count again once ReadBody returns.
        entry.wordCount = at_ - entry.firstWord;
        return whole;
    }

    // Sets targetExists from whether the parameter names something that exists, and reports it
    // when not. A flyby parameter must be one of the 256 sequence numbers that has cameras, so 300
    // and an empty sequence both fail. Other actions get no target check, only a check that the
    // action number is known.
    void CheckTarget(TriggerAction& action) {
        using namespace trigger_action;
        const std::uint16_t p = action.parameter;
        switch (action.action) {
            case kItem:
            case kLookAt:
                action.targetExists = p < targets_.items;
                if (!action.targetExists)
                    problems_.Report(problem::kTriggerItemMissing,
                                     [&] { return where_.Text() + ": item " + std::to_string(p); });
                break;
            case kCamera:
            case kCurrent:
                action.targetExists = p < targets_.cameras;
                if (!action.targetExists)
                    problems_.Report(problem::kTriggerCameraMissing,
                                     [&] { return where_.Text() + ": camera " + std::to_string(p); });
                break;
            case kFlyby:
                action.targetExists = p < targets_.flybySequences.size() && targets_.flybySequences[p];
                if (!action.targetExists)
                    problems_.Report(problem::kTriggerFlybyMissing,
                                     [&] { return where_.Text() + ": flyby sequence " + std::to_string(p); });
                break;
            default:
                if (action.action >= kKnownActions)
                    problems_.Report(problem::kTriggerActionUnknown,
                                     [&] { return where_.Text() + ": action " + std::to_string(action.action); });
                break;
        }
    }

    const std::vector<std::uint16_t>& words_;
    const std::uint32_t start_;
    const std::size_t end_;
    const std::string_view pastEnd_;
    std::uint32_t at_;
    const FloorDataTargets& targets_;
    HiddenData& data_;
    WorldProblems& problems_;
    const SquareName& where_;
};

}  // namespace

std::string SquareName::Text() const {
    return "room " + std::to_string(room) + ", square (" + std::to_string(x) + ", " + std::to_string(z) + ")";
}

// Builds a fresh reader for each list, so the position and end start over for every square.
FloorListRead ReadFloorList(const std::vector<std::uint16_t>& words, std::uint32_t start, std::size_t wordBudget,
                            const FloorDataTargets& targets, HiddenData& data, WorldProblems& problems,
                            const SquareName& where) {
    return ListReader(words, start, wordBudget, targets, data, problems, where).Read();
}

}  // namespace world
