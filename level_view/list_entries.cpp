/*
 * Turns the level listing's rows of rooms, items and statics into list entries. Each entry holds
 * the text of each cell, a number per cell to sort by, the keys the filter reads, and the hit the
 * row selects, found through the row's placement or room index in the world. ListColumns gives
 * each kind's column titles and least widths, in the order the entries' cells follow. ShownEntries
 * then filters and sorts the entries' positions for a table. EntrySelects matches a row against
 * the view's selection, so the list and the view can follow each other.
 */
#include "list_entries.h"

#include <algorithm>

#include "base/number_text.h"
#include "shown_text.h"
#include "view_as_command.h"
#include "world/hidden_data_names.h"
#include "world/item_fields.h"

namespace level_view {

namespace {

// A neighbour's room number, marked when the level has no such room: 7 gives "7", or "7
// (missing)".
std::string RoomText(std::int64_t room, bool exists) {
    return std::to_string(room) + (exists ? "" : " (missing)");
}

// Cells and sort keys come from the shared item fields in their order, so they line up with
// ItemColumns; a field with no column adds neither. A field's own cell function, when it has one,
// is used instead of its text.
ListEntry ItemEntry(const world::ItemRow& row, const world::World& world, const world::ObjectTypeNames& names) {
    ListEntry entry;
    for (const world::ItemField& field : world::ItemFields()) {
        if (field.column == nullptr) continue;
        entry.cells.push_back(field.cell ? field.cell(row, names) : field.text(row, names));
        entry.sortKeys.push_back(field.number(row));
    }
    entry.filterKeys = world::KeysOf(row, &names);
    // A placement that is negative or past the world's items leaves the row without a target: it
    // selects nothing, and the table draws it grey.
    if (row.placement >= 0 && static_cast<std::size_t>(row.placement) < world.items.size()) {
        const world::ItemPlacement& placed = world.items[static_cast<std::size_t>(row.placement)];
        entry.target = SelectionTarget(world::HitKind::Item, static_cast<std::uint32_t>(row.placement), placed.room,
                                       placed.position);
    }
    return entry;
}

// The items' columns come from the same fields ItemEntry reads, skipping those without a column,
// so column c and cell c agree.
std::vector<ListColumn> ItemColumns() {
    std::vector<ListColumn> columns;
    for (const world::ItemField& field : world::ItemFields())
        if (field.column != nullptr) columns.push_back({field.column, field.columnWidth});
    return columns;
}

ListEntry StaticEntry(const world::StaticRow& row, const world::World& world) {
    ListEntry entry;
    entry.cells = {std::to_string(row.room), std::to_string(row.indexInRoom), std::to_string(row.meshId),
                   world::PositionText(row.position), base::ShortNumber(row.rotationDegrees)};
    entry.sortKeys = {static_cast<double>(row.room), static_cast<double>(row.indexInRoom),
                      static_cast<double>(row.meshId), PositionKey(row.position), row.rotationDegrees};
    entry.filterKeys = world::KeysOf(row);
    // As for items: a placement outside the world's statics gives no target.
    if (row.placement >= 0 && static_cast<std::size_t>(row.placement) < world.statics.size()) {
        const world::StaticPlacement& placed = world.statics[static_cast<std::size_t>(row.placement)];
        entry.target = SelectionTarget(world::HitKind::Static, static_cast<std::uint32_t>(row.placement), placed.room,
                                       placed.position);
    }
    return entry;
}

ListEntry RoomEntry(const world::RoomRow& row, const world::World& world) {
    ListEntry entry;
    // Neighbours are added until the shown list is full, and the count left over is then passed to
    // Skip, so a room with many neighbours keeps its cell short.
    ShownList neighbours(" ");
    std::size_t shown = 0;
    for (; shown < row.neighbours.size() && !neighbours.Full(); ++shown)
        neighbours.Add(RoomText(row.neighbours[shown].room, row.neighbours[shown].exists));
    neighbours.Skip(row.neighbours.size() - shown);
    entry.cells = {std::to_string(row.index),
                   std::to_string(row.originX) + ", " + std::to_string(row.originZ),
                   std::to_string(row.yTop) + " to " + std::to_string(row.yBottom),
                   std::to_string(row.faces),
                   std::to_string(row.items),
                   std::to_string(row.statics),
                   neighbours.Text()};
    // Origin x is scaled by 1e7 and z is added, so rooms sort by x and then by z: an origin of
    // (1024, 2048) sorts as 10240002048. The Y column sorts by its top alone, and Neighbours sorts
    // by how many there are, shown or not.
    entry.sortKeys = {static_cast<double>(row.index),
                      static_cast<double>(row.originX) * 1e7 + static_cast<double>(row.originZ),
                      static_cast<double>(row.yTop),
                      static_cast<double>(row.faces),
                      static_cast<double>(row.items),
                      static_cast<double>(row.statics),
                      static_cast<double>(row.neighbours.size())};
    entry.filterKeys = world::KeysOf(row);
    // A room index past the world's rooms gives no target. The target point is the centre of the
    // room's bounds, or the origin when the bounds are empty.
    if (row.index < world.rooms.size()) {
        const world::Bounds& box = world.rooms[row.index].bounds;
        const world::Vec3 centre = box.empty() ? world::Vec3{} : (box.min + box.max) * 0.5f;
        world::RayHit hit = SelectionTarget(world::HitKind::Room, row.index, row.index, centre);
        hit.face = static_cast<std::uint32_t>(world.rooms[row.index].faces.size());  // no face of its own
        entry.target = hit;
    }
    return entry;
}

}  // namespace

world::RayHit SelectionTarget(world::HitKind kind, std::uint32_t index, std::uint32_t room, const world::Vec3& point) {
    world::RayHit hit;
    hit.kind = kind;
    hit.index = index;
    hit.room = room;
    hit.point = point;
    return hit;
}

// Each kind's table is built once, on the first call; the items' columns follow ItemFields. A
// value outside the enumeration falls through to the rooms' columns.
const std::vector<ListColumn>& ListColumns(ListKind kind) {
    static const std::vector<ListColumn> kRooms = {{"Room", 50},       {"Origin x, z", 100}, {"Y", 100},
                                                   {"Faces", 50},      {"Items", 45},        {"Statics", 50},
                                                   {"Neighbours", 120}};
    static const std::vector<ListColumn> kItems = ItemColumns();
    static const std::vector<ListColumn> kStatics = {
        {"Room", 50}, {"Static", 50}, {"Mesh id", 60}, {"Position", 140}, {"Rotation", 60}};
    static const std::vector<ListColumn> kTriggers = {{"Room", 45},  {"Square", 55}, {"Kind", 70},    {"Once", 40},
                                                      {"Timer", 40}, {"Mask", 50},   {"Actions", 220}};
    static const std::vector<ListColumn> kCameras = {{"Camera", 55}, {"Position", 140}, {"Room", 60}, {"Sink", 40}};
    static const std::vector<ListColumn> kFlybys = {
        {"Sequence", 65}, {"Camera", 55}, {"Index", 45}, {"Position", 140}, {"Target", 140}};
    static const std::vector<ListColumn> kSounds = {{"Source", 50}, {"Position", 140}, {"Sound", 50}, {"Flags", 60}};
    static const std::vector<ListColumn> kLights = {
        {"Light", 45}, {"Room", 45}, {"Type", 60}, {"Position", 140}, {"Colour", 90}};
    static const std::vector<ListColumn> kAi = {{"Object", 50}, {"Type", 50}, {"Room", 50}, {"Position", 140}};
    static const std::vector<ListColumn> kChanges = {{"Kind", 90}, {"What", 130}, {"Detail", 320}};
    switch (kind) {
        case ListKind::Rooms:
            return kRooms;
        case ListKind::Items:
            return kItems;
        case ListKind::Statics:
            return kStatics;
        case ListKind::Triggers:
            return kTriggers;
        case ListKind::Cameras:
            return kCameras;
        case ListKind::Flybys:
            return kFlybys;
        case ListKind::Sounds:
            return kSounds;
        case ListKind::Lights:
            return kLights;
        case ListKind::Ai:
            return kAi;
        case ListKind::Changes:
            return kChanges;
    }
    return kRooms;
}

// Only rooms, items and statics are built here; any other kind returns an empty vector.
std::vector<ListEntry> ListEntries(const world::LevelListing& listing, const world::World& world, ListKind kind,
                                   const world::ObjectTypeNames& names) {
    std::vector<ListEntry> entries;
    switch (kind) {
        case ListKind::Rooms:
            entries.reserve(listing.rooms.size());
            for (const world::RoomRow& row : listing.rooms) entries.push_back(RoomEntry(row, world));
            break;
        case ListKind::Items:
            entries.reserve(listing.items.size());
            for (const world::ItemRow& row : listing.items) entries.push_back(ItemEntry(row, world, names));
            break;
        case ListKind::Statics:
            entries.reserve(listing.statics.size());
            for (const world::StaticRow& row : listing.statics) entries.push_back(StaticEntry(row, world));
            break;
        default:
            break;
    }
    return entries;
}

std::vector<std::size_t> ShownEntries(const std::vector<ListEntry>& entries, const world::ListFilter& filter,
                                      std::size_t column, bool ascending) {
    std::vector<std::size_t> shown;
    // A filter that cannot be read shows no entry at all, rather than every entry.
    if (!filter.Readable()) return shown;
    shown.reserve(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e)
        if (filter.Matches(entries[e].filterKeys)) shown.push_back(e);
    // An entry with no sort key at `column` sorts as 0.
    const auto key = [&](std::size_t e) {
        return column < entries[e].sortKeys.size() ? entries[e].sortKeys[column] : 0.0;
    };
    // The stable sort keeps ties in listing order both ways, since descending swaps the arguments
    // instead of reversing the result: keys 3, 1, 3 give rows 1, 0, 2 ascending and 0, 2, 1
    // descending.
    std::stable_sort(shown.begin(), shown.end(),
                     [&](std::size_t a, std::size_t b) { return ascending ? key(a) < key(b) : key(b) < key(a); });
    return shown;
}

bool EntrySelects(const ListEntry& entry, const Selection& selection) {
    // Hits match on kind and index alone, so a room row, whose target names no face, matches a
    // click on any face of that room.
    if (const world::RayHit* hit = HitOf(selection))
        return entry.target && entry.target->kind == hit->kind && entry.target->index == hit->index;
    // An entry without a square or a marker equals none, so these rows match only selections of
    // their own kind.
    if (const SquarePlace* square = std::get_if<SquarePlace>(&selection)) return entry.square == *square;
    if (const MarkerRef* marker = std::get_if<MarkerRef>(&selection)) return entry.marker == *marker;
    return false;
}

}  // namespace level_view
