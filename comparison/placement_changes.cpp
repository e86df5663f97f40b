// Items, cameras and sinks, sound sources and AI objects: lists whose
// entries stand somewhere, paired so that an insertion makes one change.
#include <string_view>

#include "comparison/part_comparisons.h"
#include "comparison/placed_changes.h"
#include "world/item_fields.h"
#include "world/world_listing.h"

namespace comparison {

namespace {

// The entry index is just the row number, whichever level the row comes from.
EntryIndex Single(bool, std::size_t row) {
    return EntryIndex::Of(static_cast<std::int64_t>(row));
}

// For each entry of a, the index of its partner in b, or -1. Pairs for added entries (negative a)
// are skipped. For example, pairs {0→1, 1→-1, -1→0} with countA 2 give [1, -1].
std::vector<std::int64_t> SecondOfFirst(const std::vector<MatchedPair>& pairs, std::size_t countA) {
    std::vector<std::int64_t> second(countA, -1);
    for (const MatchedPair& pair : pairs)
        if (pair.a >= 0) second[static_cast<std::size_t>(pair.a)] = pair.b;
    return second;
}

// An item's row: the stored numbers of the item fields' table, in its order.
using ItemRow = Row<world::kItemStoredNumbers>;

// Where the first stored number of the field `name` stands in an item's row.
std::size_t ItemSlot(std::string_view name) {
    // Sums the stored counts of the fields before `name`: if the fields before it store 1 and 3
    // numbers, its slot is 4. A name that is not in the table yields the total number of stored
    // numbers.
    std::size_t slot = 0;
    for (const world::ItemField& field : world::ItemFields()) {
        if (field.name == name) break;
        slot += field.storedCount;
    }
    return slot;
}

const RowShape<world::kItemStoredNumbers>& ItemShape() {
    // Built once, on first use. Each stored number repeats its field's name, so a field's several
    // numbers share one name. The key is the type slot, so pairing by position needs matching
    // types, and flags are shown in hex.
    static const RowShape<world::kItemStoredNumbers> shape = [] {
        RowShape<world::kItemStoredNumbers> made;
        std::size_t slot = 0;
        for (const world::ItemField& field : world::ItemFields()) {
            for (std::size_t n = 0; n < field.storedCount; ++n) made.names[slot++] = field.name;
        }
        made.key = ItemSlot("type");
        made.position = ItemSlot("position");
        made.words = [flags = ItemSlot("flags")](std::size_t field, std::int64_t value) {
            return field == flags ? HexText(static_cast<unsigned>(value)) : std::to_string(value);
        };
        return made;
    }();
    return shape;
}

// Fills each row in the same table order and with the same per-field counts that ItemShape uses,
// so slot numbers agree between the two.
std::vector<ItemRow> ItemRows(const ComparedLevel& level) {
    std::vector<ItemRow> rows(level.records.items.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const world::ItemRow item = world::StoredItemRow(level.records, i);
        std::size_t slot = 0;
        for (const world::ItemField& field : world::ItemFields()) {
            for (std::size_t n = 0; n < field.storedCount; ++n) rows[i][slot++] = field.stored(item, n);
        }
    }
    return rows;
}

using CameraRow = Row<6>;
const RowShape<6>& CameraShape() {
    // A key of 6 (equal to N) means no field has to agree for two cameras to pair by position.
    // Field 4 (flags) is shown in hex, and field 5 is the sink marker, shown as yes or no.
    static const RowShape<6> shape{
        {"position", "position", "position", "room", "flags", "sink"}, 6, 0, [](std::size_t field, std::int64_t value) {
            if (field == 4) return HexText(static_cast<unsigned>(value));
            if (field == 5) return std::string(value != 0 ? "yes" : "no");
            return std::to_string(value);
        }};
    return shape;
}

std::vector<CameraRow> CameraRows(const ComparedLevel& level) {
    std::vector<CameraRow> rows;
    rows.reserve(level.hidden.cameras.size());
    for (const world::Camera& camera : level.hidden.cameras)
        rows.push_back(
            {camera.position.x, camera.position.y, camera.position.z, camera.room, camera.flags, camera.sink ? 1 : 0});
    return rows;
}

}  // namespace

EntryPairs CompareItemsAndCameras(const ComparedLevel& a, const ComparedLevel& b, const world::ObjectTypeNames& names,
                                  ChangeList& changes) {
    EntryPairs pairs;
    const std::vector<ItemRow> ia = ItemRows(a), ib = ItemRows(b);
    changes.Hold(ChangeKind::Item, ia.size(), ib.size());
    RowPlaces items;
    items.index = Single;
    items.describe = [&](bool first, std::size_t row) {
        const ItemRow& item = first ? ia[row] : ib[row];
        // Each call rescans the field table through ItemSlot to find the type and room slots.
        return "type " + names.Label(item[ItemSlot("type")]) + " in room " + std::to_string(item[ItemSlot("room")]) +
               " at " + PointText(RowPoint(ItemShape(), item));
    };
    // CompareRows reports the item changes, and its pairs are reduced to the b index each a item
    // became, for use by later comparisons.
    pairs.items = SecondOfFirst(CompareRows(ChangeKind::Item, ia, ib, ItemShape(), items, changes), ia.size());

    const std::vector<CameraRow> ca = CameraRows(a), cb = CameraRows(b);
    const auto sinks = [](const std::vector<CameraRow>& rows) {
        std::size_t count = 0;
        for (const CameraRow& row : rows) count += row[5] != 0;
        return count;
    };
    // Camera and sink counts are held separately, each list being split by the sink flag in field
    // 5.
    changes.Hold(ChangeKind::Camera, ca.size() - sinks(ca), cb.size() - sinks(cb));
    changes.Hold(ChangeKind::Sink, sinks(ca), sinks(cb));
    RowPlaces cameras;
    cameras.index = Single;
    // Each change is filed under Sink or Camera according to the row's flag. Moved and changed
    // pairs are looked up with the b row, so a camera that became a sink is reported as a Sink
    // change.
    cameras.kind = [&](bool first, std::size_t row) {
        return (first ? ca[row] : cb[row])[5] != 0 ? ChangeKind::Sink : ChangeKind::Camera;
    };
    cameras.describe = [&](bool first, std::size_t row) {
        const CameraRow& camera = first ? ca[row] : cb[row];
        // For a sink, the value in the room slot is labelled "strength" in the description.
        return "at " + PointText(RowPoint(CameraShape(), camera)) + (camera[5] != 0 ? ", strength " : ", room ") +
               std::to_string(camera[3]);
    };
    pairs.cameras = SecondOfFirst(CompareRows(ChangeKind::Camera, ca, cb, CameraShape(), cameras, changes), ca.size());
    return pairs;
}

void CompareSoundSources(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes) {
    using SourceRow = Row<5>;
    // Key 0 means two sources pair by position only when their sound numbers agree; the position
    // starts at field 1.
    static const RowShape<5> shape{
        {"sound", "position", "position", "position", "flags"}, 0, 1, [](std::size_t field, std::int64_t value) {
            return field == 4 ? HexText(static_cast<unsigned>(value)) : std::to_string(value);
        }};
    const auto rows = [](const ComparedLevel& level) {
        std::vector<SourceRow> out;
        for (const world::SoundSource& source : level.hidden.soundSources)
            out.push_back({source.sound, source.position.x, source.position.y, source.position.z, source.flags});
        return out;
    };
    const std::vector<SourceRow> sa = rows(a), sb = rows(b);
    changes.Hold(ChangeKind::SoundSource, sa.size(), sb.size());
    RowPlaces places;
    places.index = Single;
    places.describe = [&](bool first, std::size_t row) {
        const SourceRow& source = first ? sa[row] : sb[row];
        return "sound " + std::to_string(source[0]) + " at " + PointText(RowPoint(shape, source));
    };
    // The pairs that CompareRows returns are not needed here, so they are discarded.
    CompareRows(ChangeKind::SoundSource, sa, sb, shape, places, changes);
}

void CompareAiObjects(const ComparedLevel& a, const ComparedLevel& b, const world::ObjectTypeNames& names,
                      ChangeList& changes) {
    using AiRow = Row<8>;
    // Key 0 requires equal types for position pairing; the position occupies fields 2 to 4, and
    // field 6 (flags) is shown in hex.
    static const RowShape<8> shape{{"type", "room", "position", "position", "position", "parameter", "flags", "angle"},
                                   0,
                                   2,
                                   [](std::size_t field, std::int64_t value) {
                                       return field == 6 ? HexText(static_cast<unsigned>(value))
                                                         : std::to_string(value);
                                   }};
    const auto rows = [](const ComparedLevel& level) {
        std::vector<AiRow> out;
        for (const world::AiObject& ai : level.hidden.aiObjects)
            out.push_back(
                {ai.type, ai.room, ai.position.x, ai.position.y, ai.position.z, ai.parameter, ai.flags, ai.angle});
        return out;
    };
    const std::vector<AiRow> sa = rows(a), sb = rows(b);
    changes.Hold(ChangeKind::Ai, sa.size(), sb.size());
    RowPlaces places;
    places.index = Single;
    places.describe = [&](bool first, std::size_t row) {
        const AiRow& ai = first ? sa[row] : sb[row];
        return "type " + names.Label(ai[0]) + " in room " + std::to_string(ai[1]) + " at " +
               PointText(RowPoint(shape, ai));
    };
    CompareRows(ChangeKind::Ai, sa, sb, shape, places, changes);
}

}  // namespace comparison
