// Rooms matched by index: their own fields, then their lights, squares
// (with their floor data in words), sprites and static placements.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <map>

#include "comparison/floor_entry_words.h"
#include "comparison/part_comparisons.h"
#include "comparison/placed_changes.h"
#include "world/hidden_data_names.h"
#include "world/square_units.h"

namespace comparison {

namespace {

// The raw bytes of the records held, as many as the parsed array counts at kBytes each, so arrays
// of two rooms compare by content.
template <class Record>
ContentSpan Bytes(const LevelArray<RawElement<Record::kBytes>>& array, const records::RecordArray<Record>& held) {
    return ContentSpan::Of(reinterpret_cast<const std::uint8_t*>(array.data()), held.size() * Record::kBytes);
}

// The bytes of a room's faces: its rectangles, then its triangles.
bool SameFaces(const trRoom& x, const records::RoomRecords& rx, const trRoom& y, const records::RoomRecords& ry) {
    // Rectangles and triangles must both match byte for byte, and faces moved between the two
    // arrays count as a change.
    return Bytes(x.rectangles, rx.rectangles) == Bytes(y.rectangles, ry.rectangles) &&
           Bytes(x.triangles, rx.triangles) == Bytes(y.triangles, ry.triangles);
}

// One line saying what an added or removed room holds.
std::string RoomWords(const records::RoomRecords& room) {
    return "grid " + std::to_string(room.xSectors) + " x " + std::to_string(room.zSectors) + ", " +
           std::to_string(room.vertices.size()) + " vertices, " +
           std::to_string(room.rectangles.size() + room.triangles.size()) + " faces, " +
           std::to_string(room.statics.size()) + " statics, " + std::to_string(room.lights.size()) + " lights";
}

records::Point RoomCentre(const records::RoomRecords& room) {
    // The middle of the grid in x and z, at the room's yBottom; a grid 4 squares wide is centred 2
    // squares past originX.
    return {room.originX + room.xSectors * world::kSquareUnits / 2, room.yBottom,
            room.originZ + room.zSectors * world::kSquareUnits / 2};
}

// Room r exists in both levels. Parsed records give the fields and counts, and the raw room gives
// the byte arrays and the ambient words. All differing fields go into one Changed entry placed at
// each room's centre.
void CompareRoomFields(const ComparedLevel& a, const ComparedLevel& b, std::size_t r, ChangeList& changes) {
    const records::RoomRecords& x = a.records.rooms[r];
    const records::RoomRecords& y = b.records.rooms[r];
    const trRoom& rawX = a.Level().rooms[r];
    const trRoom& rawY = b.Level().rooms[r];
    FieldDiffs diffs;
    diffs.DifferIf(x.originX != y.originX || x.originZ != y.originZ, "origin",
                   "(" + std::to_string(x.originX) + ", " + std::to_string(x.originZ) + ") -> (" +
                       std::to_string(y.originX) + ", " + std::to_string(y.originZ) + ")");
    diffs.Number("yBottom", x.yBottom, y.yBottom);
    diffs.Number("yTop", x.yTop, y.yTop);
    diffs.DifferIf(!(Bytes(rawX.vertices, x.vertices) == Bytes(rawY.vertices, y.vertices)), "vertices",
                   std::to_string(x.vertices.size()) + " -> " + std::to_string(y.vertices.size()));
    diffs.DifferIf(!SameFaces(rawX, x, rawY, y), "faces",
                   std::to_string(x.rectangles.size() + x.triangles.size()) + " -> " +
                       std::to_string(y.rectangles.size() + y.triangles.size()));
    diffs.DifferIf(!(Bytes(rawX.portals, x.portals) == Bytes(rawY.portals, y.portals)), "openings",
                   std::to_string(x.portals.size()) + " -> " + std::to_string(y.portals.size()));
    diffs.DifferIf(x.xSectors != y.xSectors || x.zSectors != y.zSectors, "grid",
                   std::to_string(x.xSectors) + " x " + std::to_string(x.zSectors) + " -> " +
                       std::to_string(y.xSectors) + " x " + std::to_string(y.zSectors));
    diffs.DifferIf(x.flags != y.flags, "flags", HexText(x.flags) + " -> " + HexText(y.flags));
    // The high word's text comes first, then the low word's text without its first two characters.
    diffs.DifferIf(rawX.colourLow != rawY.colourLow || rawX.colourHigh != rawY.colourHigh, "ambient",
                   HexText(rawX.colourHigh) + HexText(rawX.colourLow).substr(2) + " -> " + HexText(rawY.colourHigh) +
                       HexText(rawY.colourLow).substr(2));
    diffs.Number("alternateRoom", x.alternateRoom, y.alternateRoom);
    diffs.Number("alternateGroup", x.alternateGroup, y.alternateGroup);
    diffs.Number("waterScheme", x.waterScheme, y.waterScheme);
    diffs.Number("reverb", x.reverb, y.reverb);
    // Nothing is added when every field agrees.
    if (!diffs.Any()) return;
    Change& change = changes.Add(ChangeKind::Room, ChangeType::Changed, EntryIndex::Of(static_cast<std::int64_t>(r)),
                                 EntryIndex::Of(static_cast<std::int64_t>(r)));
    change.placeA = RoomCentre(x);
    change.placeB = RoomCentre(y);
    diffs.Into(change);
}

// Whether two actions do the same, the items and cameras they name taken
// through the pairs (an item inserted before them leaves them the same).
bool SameTarget(const std::vector<std::int64_t>& pairOfA, std::uint16_t x, std::uint16_t y) {
    // pairOfA[x] is the index in `b` paired with `a`'s entry x, or -1. For example, with an item
    // inserted at 3 in `b`, a's item 5 pairs with b's 6, so targets 5 and 6 are the same. A target
    // with no pair never matches, since `y` is never -1. Targets past the pair list compare as raw
    // numbers.
    return x < pairOfA.size() ? pairOfA[x] == y : x == y;
}

bool SameAction(const world::TriggerAction& x, const world::TriggerAction& y, const EntryPairs& pairs) {
    using namespace world::trigger_action;
    // Action, timing flag and timing word must agree before the parameter is looked at.
    if (x.action != y.action || x.hasTiming != y.hasTiming || x.timingWord != y.timingWord) return false;
    // Item and look-at parameters name items, and camera and current parameters name cameras;
    // these go through the pairs, and any other parameter compares as a plain number.
    switch (x.action) {
        case kItem:
        case kLookAt:
            return SameTarget(pairs.items, x.parameter, y.parameter);
        case kCamera:
        case kCurrent:
            return SameTarget(pairs.cameras, x.parameter, y.parameter);
        default:
            return x.parameter == y.parameter;
    }
}

// Entries must agree in header and word count. A trigger is compared through its setup word and
// each of its actions. Any other entry is compared by its words after the first, which the header
// test above already covers.
bool SameEntry(const world::HiddenData& ha, const world::FloorEntry& x, const world::HiddenData& hb,
               const world::FloorEntry& y, const EntryPairs& pairs) {
    // The header's top bit marks the list's last entry: the lists' lengths say it.
    if ((x.header & 0x7FFF) != (y.header & 0x7FFF) || x.wordCount != y.wordCount) return false;
    if (x.function == world::floor_function::kTrigger) {
        if (x.setupWord != y.setupWord || x.actionCount != y.actionCount) return false;
        for (std::uint32_t k = 0; k < x.actionCount; ++k) {
            const std::size_t i = std::size_t{x.firstAction} + k, j = std::size_t{y.firstAction} + k;
            // An action index past the end on one side only is a difference; past the end on both
            // sides ends the comparison as equal.
            if (i >= ha.actions.size() || j >= hb.actions.size())
                return i >= ha.actions.size() && j >= hb.actions.size();
            if (!SameAction(ha.actions[i], hb.actions[j], pairs)) return false;
        }
        return true;
    }
    for (std::uint32_t w = 1; w < x.wordCount; ++w) {
        const std::size_t i = std::size_t{x.firstWord} + w, j = std::size_t{y.firstWord} + w;
        // Unlike actions, a word past the end on either side counts as a difference.
        if (i >= ha.floorWords.size() || j >= hb.floorWords.size()) return false;
        if (ha.floorWords[i] != hb.floorWords[j]) return false;
    }
    return true;
}

bool SameFloorData(const world::HiddenData& ha, const world::Square& x, const world::HiddenData& hb,
                   const world::Square& y, const EntryPairs& pairs) {
    // Entries are compared in order, so equal lists in another order count as different.
    if (x.entryCount != y.entryCount) return false;
    for (std::uint32_t e = 0; e < x.entryCount; ++e) {
        const std::size_t i = std::size_t{x.firstEntry} + e, j = std::size_t{y.firstEntry} + e;
        // As with actions, running past both entry arrays at once ends as equal, and past one only
        // as different.
        if (i >= ha.entries.size() || j >= hb.entries.size()) return i >= ha.entries.size() && j >= hb.entries.size();
        if (!SameEntry(ha, ha.entries[i], hb, hb.entries[j], pairs)) return false;
    }
    return true;
}

// Whether two squares' floor-data lists say the same, each pair of lists
// compared once: squares by the thousand sharing one list of thousands of
// entries cost one comparison of it, not one a square.
class SameListPairs {
public:
    // The key is both lists' start and length. A pair of lists already compared returns the stored
    // answer. The answer holds only while `ha`, `hb` and `pairs` are the same for every call on
    // one instance, as in CompareSquares, which makes a fresh instance for each room.
    bool Same(const world::HiddenData& ha, const world::Square& x, const world::HiddenData& hb, const world::Square& y,
              const EntryPairs& pairs) {
        const std::array<std::uint32_t, 4> key{x.firstEntry, x.entryCount, y.firstEntry, y.entryCount};
        const auto known = same_.find(key);
        if (known != same_.end()) return known->second;
        const bool same = SameFloorData(ha, x, hb, y, pairs);
        same_.emplace(key, same);
        return same;
    }

private:
    std::map<std::array<std::uint32_t, 4>, bool> same_;
};

// Floor data in words, cut to a line's length: a list shared by many
// squares is said once for each.
std::string FloorWords(const world::HiddenData& hidden, const world::Square& square) {
    constexpr std::size_t kMostWords = 240;
    // The text is cut at kMostWords words, and an empty result is shown as "none".
    const std::string words = SquareFloorWords(hidden, square, kMostWords);
    return words.empty() ? "none" : "\"" + words + "\"";
}

std::string HeightWords(std::int8_t steps) {
    // kWallHeight is shown as "wall"; any other height is its steps times kHeightStepUnits.
    return steps == world::kWallHeight ? "wall" : std::to_string(steps * world::kHeightStepUnits);
}

const world::Square* SquareAt(const world::RoomSquares& squares, std::size_t x, std::size_t z) {
    if (x >= squares.xCount || z >= squares.zCount) return nullptr;
    // Squares are stored by x, then z: with zCount 5, square (2, 3) is at 2 * 5 + 3 = 13. Outside
    // the claimed grid, or past the squares held, there is none.
    const std::size_t at = x * squares.zCount + z;
    return at < squares.squares.size() ? &squares.squares[at] : nullptr;
}

// A room's grid as the file claims it can be far larger than the squares
// it holds: only the rows and columns that hold squares are walked.
std::size_t HeldRows(const world::RoomSquares& squares) {
    if (squares.zCount == 0) return 0;
    // The rows holding at least one square, rounded up and capped at xCount; 12 squares at zCount
    // 5 make 3 rows. A zCount of 0 returns early, so there is no division by zero.
    const std::size_t rows = (squares.squares.size() + squares.zCount - 1) / squares.zCount;
    return std::min<std::size_t>(squares.xCount, rows);
}

std::size_t HeldInRow(const world::RoomSquares& squares, std::size_t x) {
    const std::size_t first = x * squares.zCount;
    if (x >= squares.xCount || first >= squares.squares.size()) return 0;
    // The squares held in row x: with 12 squares and zCount 5, row 2 starts at 10 and holds 2.
    return std::min<std::size_t>(squares.zCount, squares.squares.size() - first);
}

records::Point SquareCentre(const records::RoomRecords& room, const world::Square& square) {
    // The square's middle in x and z. For y it takes the floor height, or the room's yBottom where
    // the floor is a wall.
    return {room.originX + square.x * world::kSquareUnits + world::kSquareUnits / 2,
            square.floor == world::kWallHeight ? room.yBottom : square.floor * world::kHeightStepUnits,
            room.originZ + square.z * world::kSquareUnits + world::kSquareUnits / 2};
}

void CompareSquares(const ComparedLevel& a, const ComparedLevel& b, std::size_t r, const EntryPairs& pairs,
                    ChangeList& changes) {
    // A room with no square data on either side is skipped.
    if (r >= a.hidden.rooms.size() || r >= b.hidden.rooms.size()) return;
    const world::RoomSquares& sa = a.hidden.rooms[r];
    const world::RoomSquares& sb = b.hidden.rooms[r];
    SameListPairs sameLists;
    // The larger held extent of the two is walked, so a square held on one side only shows as
    // Removed or Added.
    const std::size_t rows = std::max(HeldRows(sa), HeldRows(sb));
    for (std::size_t x = 0; x < rows; ++x) {
        const std::size_t columns = std::max(HeldInRow(sa, x), HeldInRow(sb, x));
        for (std::size_t z = 0; z < columns; ++z) {
            const world::Square* qa = SquareAt(sa, x, z);
            const world::Square* qb = SquareAt(sb, x, z);
            const EntryIndex index = EntryIndex::Of(static_cast<std::int64_t>(r), static_cast<std::int64_t>(x),
                                                    static_cast<std::int64_t>(z));
            if (qa == nullptr && qb == nullptr) continue;
            if (qb == nullptr) {
                changes.Add(ChangeKind::Square, ChangeType::Removed, index, EntryIndex::None()).placeA =
                    SquareCentre(a.records.rooms[r], *qa);
                continue;
            }
            if (qa == nullptr) {
                changes.Add(ChangeKind::Square, ChangeType::Added, EntryIndex::None(), index).placeB =
                    SquareCentre(b.records.rooms[r], *qb);
                continue;
            }
            FieldDiffs diffs;
            diffs.DifferIf(qa->floor != qb->floor, "floor", HeightWords(qa->floor) + " -> " + HeightWords(qb->floor));
            diffs.DifferIf(qa->ceiling != qb->ceiling, "ceiling",
                           HeightWords(qa->ceiling) + " -> " + HeightWords(qb->ceiling));
            diffs.DifferIf(qa->boxWord != qb->boxWord, "box", HexText(qa->boxWord) + " -> " + HexText(qb->boxWord));
            diffs.Number("roomBelow", qa->roomBelowByte, qb->roomBelowByte);
            diffs.Number("roomAbove", qa->roomAboveByte, qb->roomAboveByte);
            // The floor data is written out in words only when the cached comparison says the
            // lists differ.
            if (!sameLists.Same(a.hidden, *qa, b.hidden, *qb, pairs))
                diffs.Differ("floorData", FloorWords(a.hidden, *qa) + " -> " + FloorWords(b.hidden, *qb));
            if (!diffs.Any()) continue;
            Change& change = changes.Add(ChangeKind::Square, ChangeType::Changed, index, index);
            change.placeA = SquareCentre(a.records.rooms[r], *qa);
            change.placeB = SquareCentre(b.records.rooms[r], *qb);
            diffs.Into(change);
        }
    }
}

// A light as a row: its type, position, colour, intensity and the bits
// of its floats (compared exactly, said as numbers).
using LightRow = Row<14>;
const RowShape<14>& LightShape() {
    // The formatter shows field 4, the colour, as six hex digits after '#'. Fields 6 to 12 turn
    // their bits back into a float shown with %g, and every other field is shown in decimal. The
    // shape is built once, on first call.
    static const RowShape<14> shape{
        {"type", "position", "position", "position", "colour", "intensity", "in", "out", "length", "cutoff",
         "direction", "direction", "direction", "unused"},
        0,
        1,
        [](std::size_t field, std::int64_t value) -> std::string {
            if (field == 4) {
                char text[16];
                std::snprintf(text, sizeof text, "#%06llx", static_cast<unsigned long long>(value));
                return text;
            }
            if (field >= 6 && field <= 12) {
                char text[32];
                std::snprintf(text, sizeof text, "%g", std::bit_cast<float>(static_cast<std::uint32_t>(value)));
                return text;
            }
            return std::to_string(value);
        }};
    return shape;
}

LightRow LightOf(const records::RoomLight& light) {
    // Floats are kept as their bits, so 0.0 and -0.0 differ, and a NaN matches only the same bits.
    const auto bits = [](float value) { return static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(value)); };
    // Colour packs as red << 16 | green << 8 | blue: 255, 128, 0 gives 0xFF8000, shown as #ff8000.
    return {light.type,
            light.position.x,
            light.position.y,
            light.position.z,
            light.red << 16 | light.green << 8 | light.blue,
            light.intensity,
            bits(light.in),
            bits(light.out),
            bits(light.length),
            bits(light.cutoff),
            bits(light.direction[0]),
            bits(light.direction[1]),
            bits(light.direction[2]),
            light.unused};
}

void CompareLights(const ComparedLevel& a, const ComparedLevel& b, std::size_t r, ChangeList& changes) {
    // The rows of room r in one level, in the order of its lights.
    const auto rows = [r](const ComparedLevel& level) {
        std::vector<LightRow> out;
        for (const records::RoomLight& light : level.records.rooms[r].lights) out.push_back(LightOf(light));
        return out;
    };
    const std::vector<LightRow> la = rows(a), lb = rows(b);
    RowPlaces places;
    // A light is indexed by its room and its place in that room's list, the same on either side.
    places.index = [r](bool, std::size_t place) {
        return EntryIndex::Of(static_cast<std::int64_t>(r), static_cast<std::int64_t>(place));
    };
    places.describe = [&](bool first, std::size_t place) {
        const LightRow& row = first ? la[place] : lb[place];
        return world::LightTypeName(static_cast<std::uint8_t>(row[0])) + " light at " +
               PointText(RowPoint(LightShape(), row));
    };
    CompareRows(ChangeKind::Light, la, lb, LightShape(), places, changes);
}

// A static placement as a row: its mesh id, position, rotation, light
// and its unused word.
using StaticRow = Row<7>;
const RowShape<7>& StaticShape() {
    // Field 5, the colour, is shown in hex; the rest in decimal.
    static const RowShape<7> shape{{"meshId", "position", "position", "position", "rotation", "colour", "unused"},
                                   0,
                                   1,
                                   [](std::size_t field, std::int64_t value) {
                                       return field == 5 ? HexText(static_cast<unsigned>(value))
                                                         : std::to_string(value);
                                   }};
    return shape;
}

void CompareStatics(const ComparedLevel& a, const ComparedLevel& b, std::size_t r, ChangeList& changes) {
    const auto rows = [r](const ComparedLevel& level) {
        std::vector<StaticRow> out;
        for (const records::RoomStatic& placed : level.records.rooms[r].statics)
            out.push_back({placed.meshId, placed.position.x, placed.position.y, placed.position.z, placed.rotation,
                           placed.colour, placed.unused});
        return out;
    };
    const std::vector<StaticRow> sa = rows(a), sb = rows(b);
    RowPlaces places;
    places.index = [r](bool, std::size_t place) {
        return EntryIndex::Of(static_cast<std::int64_t>(r), static_cast<std::int64_t>(place));
    };
    places.describe = [&](bool first, std::size_t place) {
        const StaticRow& row = first ? sa[place] : sb[place];
        return "mesh id " + std::to_string(row[0]) + " at " + PointText(RowPoint(StaticShape(), row));
    };
    CompareRows(ChangeKind::Static, sa, sb, StaticShape(), places, changes);
}

// Sprites pair by index only: those past the shorter list are Removed or Added with their vertex
// and texture, and the rest are compared field by field.
void CompareRoomSprites(const ComparedLevel& a, const ComparedLevel& b, std::size_t r, ChangeList& changes) {
    const records::RecordArray<records::RoomSprite>& sa = a.records.rooms[r].sprites;
    const records::RecordArray<records::RoomSprite>& sb = b.records.rooms[r].sprites;
    for (std::size_t s = 0; s < std::max(sa.size(), sb.size()); ++s) {
        const EntryIndex index = EntryIndex::Of(static_cast<std::int64_t>(r), static_cast<std::int64_t>(s));
        if (s >= sb.size()) {
            changes.Add(ChangeKind::Sprite, ChangeType::Removed, index, EntryIndex::None()).detail =
                "vertex " + std::to_string(sa[s].vertex) + ", sprite texture " + std::to_string(sa[s].texture);
            continue;
        }
        if (s >= sa.size()) {
            changes.Add(ChangeKind::Sprite, ChangeType::Added, EntryIndex::None(), index).detail =
                "vertex " + std::to_string(sb[s].vertex) + ", sprite texture " + std::to_string(sb[s].texture);
            continue;
        }
        FieldDiffs diffs;
        diffs.Number("vertex", sa[s].vertex, sb[s].vertex);
        diffs.Number("texture", sa[s].texture, sb[s].texture);
        if (diffs.Any()) diffs.Into(changes.Add(ChangeKind::Sprite, ChangeType::Changed, index, index));
    }
}

// The squares held, not the grid size the rooms claim.
std::size_t TotalSquares(const ComparedLevel& level) {
    std::size_t total = 0;
    for (const world::RoomSquares& room : level.hidden.rooms) total += room.squares.size();
    return total;
}

template <class Count>
std::size_t Total(const ComparedLevel& level, Count&& count) {
    std::size_t total = 0;
    for (const records::RoomRecords& room : level.records.rooms) total += count(room);
    return total;
}

}  // namespace

// Totals for each kind go to `changes` before any change is added. Rooms pair by index, and a room
// past the shorter list is added or removed whole with a summary, its contents not listed one by
// one. Each room in both levels is compared in this order: fields, lights, squares, sprites,
// statics.
void CompareRooms(const ComparedLevel& a, const ComparedLevel& b, const EntryPairs& pairs, ChangeList& changes) {
    const std::size_t roomsA = a.records.rooms.size(), roomsB = b.records.rooms.size();
    changes.Hold(ChangeKind::Room, roomsA, roomsB);
    changes.Hold(ChangeKind::Square, TotalSquares(a), TotalSquares(b));
    const auto lights = [](const records::RoomRecords& room) { return room.lights.size(); };
    const auto statics = [](const records::RoomRecords& room) { return room.statics.size(); };
    const auto sprites = [](const records::RoomRecords& room) { return room.sprites.size(); };
    changes.Hold(ChangeKind::Light, Total(a, lights), Total(b, lights));
    changes.Hold(ChangeKind::Static, Total(a, statics), Total(b, statics));
    changes.Hold(ChangeKind::Sprite, Total(a, sprites), Total(b, sprites));
    for (std::size_t r = 0; r < std::max(roomsA, roomsB); ++r) {
        const EntryIndex index = EntryIndex::Of(static_cast<std::int64_t>(r));
        // What an added or removed room holds goes with it.
        if (r >= roomsB) {
            Change& change = changes.Add(ChangeKind::Room, ChangeType::Removed, index, EntryIndex::None());
            change.detail = RoomWords(a.records.rooms[r]);
            change.placeA = RoomCentre(a.records.rooms[r]);
            continue;
        }
        if (r >= roomsA) {
            Change& change = changes.Add(ChangeKind::Room, ChangeType::Added, EntryIndex::None(), index);
            change.detail = RoomWords(b.records.rooms[r]);
            change.placeB = RoomCentre(b.records.rooms[r]);
            continue;
        }
        CompareRoomFields(a, b, r, changes);
        CompareLights(a, b, r, changes);
        CompareSquares(a, b, r, pairs, changes);
        CompareRoomSprites(a, b, r, changes);
        CompareStatics(a, b, r, changes);
    }
}

}  // namespace comparison
