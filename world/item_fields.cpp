/*
 * An item's fields as one compile-time table of 11 entries, each holding captureless lambdas
 * stored as plain function pointers for its JSON value, its text, its cell, its sort number and
 * its stored numbers. ItemFields hands out the table, and ItemJson walks it in order into an
 * ordered_json, so the keys come out in table order. A static_assert checks that the fields'
 * storedCount values add up to kItemStoredNumbers, so adding or changing a stored field means
 * updating that constant.
 */
#include "item_fields.h"

#include <array>
#include <cstdio>

#include "base/number_text.h"
#include "hidden_data_names.h"

namespace world {

namespace {

using Json = nlohmann::ordered_json;

// E.g. room 12 that does not exist gives "12 (missing)".
std::string RoomText(const ItemRow& row) {
    return std::to_string(row.room) + (row.roomExists ? "" : " (missing)");
}

// Degrees to one decimal, then the stored angle in parentheses; snprintf cuts the text at the
// 48-byte buffer rather than overrunning it.
std::string AngleText(const ItemRow& row) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f\u00b0 (%u)", row.angleDegrees, static_cast<unsigned>(row.angle));
    return text;
}

// The entries are positional: name, label, column, width, filter key, json, text, cell, number,
// then storedCount and stored where present. Fields without the last two keep storedCount 0, so a
// level comparison ignores them.
constexpr std::array<ItemField, 11> kItemFields = {{
    {"index", nullptr, "Item", 50, FilterKey::Index,
     [](const ItemRow& row, const ObjectTypeNames&) { return Json(row.index); },
     [](const ItemRow& row, const ObjectTypeNames&) { return std::to_string(row.index); }, nullptr,
     [](const ItemRow& row) { return static_cast<double>(row.index); }},
    {"type", "Type", "Type", 50, FilterKey::Type,
     [](const ItemRow& row, const ObjectTypeNames&) { return Json(row.type); },
     [](const ItemRow& row, const ObjectTypeNames& names) { return "object id " + names.Label(row.type); },
     [](const ItemRow& row, const ObjectTypeNames& names) { return names.Label(row.type); },
     [](const ItemRow& row) { return static_cast<double>(row.type); }, 1,
     [](const ItemRow& row, std::size_t) { return std::int64_t{row.type}; }},
    // The type's name shows for people within the type's text.
    {"typeName", nullptr, nullptr, 0, FilterKey::None,
     [](const ItemRow& row, const ObjectTypeNames& names) {
         // A type with no known name writes JSON null, while its text is the empty string.
         const std::optional<std::string_view> name = names.NameOf(row.type);
         return name ? Json(std::string(*name)) : Json(nullptr);
     },
     [](const ItemRow& row, const ObjectTypeNames& names) { return std::string(names.NameOf(row.type).value_or("")); },
     nullptr, [](const ItemRow& row) { return static_cast<double>(row.type); }},
    {"moveable", "Moveable", nullptr, 0, FilterKey::None,
     [](const ItemRow& row, const ObjectTypeNames&) { return row.moveable < 0 ? Json(nullptr) : Json(row.moveable); },
     [](const ItemRow& row, const ObjectTypeNames&) {
         return row.moveable < 0 ? std::string("none of this type (drawn as a marker)") : std::to_string(row.moveable);
     },
     nullptr, [](const ItemRow& row) { return static_cast<double>(row.moveable); }},
    {"room", "Room", "Room", 50, FilterKey::Room,
     [](const ItemRow& row, const ObjectTypeNames&) { return Json(row.room); },
     [](const ItemRow& row, const ObjectTypeNames&) { return "room " + RoomText(row); },
     [](const ItemRow& row, const ObjectTypeNames&) { return RoomText(row); },
     [](const ItemRow& row) { return static_cast<double>(row.room); }, 1,
     [](const ItemRow& row, std::size_t) { return std::int64_t{row.room}; }},
    {"position", "Position", "Position", 140, FilterKey::None,
     [](const ItemRow& row, const ObjectTypeNames&) {
         // Written as an array [x, y, z].
         return Json::array({row.position.x, row.position.y, row.position.z});
     },
     [](const ItemRow& row, const ObjectTypeNames&) { return PositionText(row.position); }, nullptr,
     [](const ItemRow& row) { return PositionKey(row.position); }, 3,
     [](const ItemRow& row, std::size_t which) {
         // `which` picks x for 0 and y for 1; any other value reads z.
         return std::int64_t{which == 0 ? row.position.x : which == 1 ? row.position.y : row.position.z};
     }},
    {"angle", "Angle", "Angle", 50, FilterKey::None,
     [](const ItemRow& row, const ObjectTypeNames&) { return Json(row.angleDegrees); },
     [](const ItemRow& row, const ObjectTypeNames&) { return AngleText(row); },
     [](const ItemRow& row, const ObjectTypeNames&) { return base::ShortNumber(row.angleDegrees); },
     [](const ItemRow& row) { return row.angleDegrees; }, 1,
     [](const ItemRow& row, std::size_t) { return std::int64_t{row.angle}; }},
    {"light", "Light", nullptr, 0, FilterKey::None,
     [](const ItemRow& row, const ObjectTypeNames&) { return Json(row.light); },
     [](const ItemRow& row, const ObjectTypeNames&) {
         // Any negative light reads "none (-1)" in text, while JSON keeps the number.
         return row.light < 0 ? std::string("none (-1)") : std::to_string(row.light);
     },
     nullptr, [](const ItemRow& row) { return static_cast<double>(row.light); }, 1,
     [](const ItemRow& row, std::size_t) { return std::int64_t{row.light}; }},
    {"parameter", "Parameter", "Parameter", 65, FilterKey::None,
     [](const ItemRow& row, const ObjectTypeNames&) { return Json(row.parameter); },
     [](const ItemRow& row, const ObjectTypeNames&) { return std::to_string(row.parameter); }, nullptr,
     [](const ItemRow& row) { return static_cast<double>(row.parameter); }, 1,
     [](const ItemRow& row, std::size_t) { return std::int64_t{row.parameter}; }},
    {"flags", "Flags", nullptr, 0, FilterKey::None,
     [](const ItemRow& row, const ObjectTypeNames&) { return Json(row.flags); },
     [](const ItemRow& row, const ObjectTypeNames&) { return base::Hex(row.flags, 4); }, nullptr,
     [](const ItemRow& row) { return static_cast<double>(row.flags); }, 1,
     [](const ItemRow& row, std::size_t) { return std::int64_t{row.flags}; }},
    // The mask sorts by the whole flags word it is read from.
    {"mask", "Activation mask", "Mask", 50, FilterKey::None,
     [](const ItemRow& row, const ObjectTypeNames&) { return Json(row.activationMask); },
     [](const ItemRow& row, const ObjectTypeNames&) { return row.activationMask; }, nullptr,
     [](const ItemRow& row) { return static_cast<double>(row.flags); }},
}};

constexpr std::size_t StoredNumbers() {
    std::size_t count = 0;
    // 1 (type) + 1 (room) + 3 (position) + 1 (angle) + 1 (light) + 1 (parameter) + 1 (flags) = 9.
    for (const ItemField& field : kItemFields) count += field.storedCount;
    return count;
}
static_assert(StoredNumbers() == kItemStoredNumbers);

}  // namespace

std::span<const ItemField> ItemFields() {
    // A span over the namespace-scope table, so it stays valid for the whole run.
    return kItemFields;
}

Json ItemJson(const ItemRow& row, const ObjectTypeNames& names) {
    Json json = Json::object();
    // Each field's key is set once, in table order, and ordered_json keeps that insertion order.
    for (const ItemField& field : kItemFields) json[field.name] = field.json(row, names);
    return json;
}

}  // namespace world
