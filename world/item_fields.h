// An item's fields, described once: for each its name, its value in JSON,
// its text for people, the number it sorts and filters by, and where it
// shows. The JSON of --list items, the details of a selected item and the
// Items list's columns, rows and filter keys are all made by walking this
// table, so a field shows alike everywhere, in the table's order.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "object_type_names.h"
#include "world_listing.h"

namespace world {

// What the lists' filter reads a field as ("index N", "type N" or a word of
// the type's name, "room N").
enum class FilterKey : std::uint8_t { None, Index, Type, Room };

struct ItemField {
    const char* name;    // its key in JSON
    const char* label;   // its row in the details; nullptr when they show it otherwise (the heading)
    const char* column;  // its column in the Items list; nullptr when it has none
    int columnWidth;     // pixels
    FilterKey filterKey;
    nlohmann::ordered_json (*json)(const ItemRow& row, const ObjectTypeNames& names);
    // For people, in full (a details row): plain text, "°" for degrees.
    std::string (*text)(const ItemRow& row, const ObjectTypeNames& names);
    // In a cell of the list, when shorter than the text; nullptr: the text.
    std::string (*cell)(const ItemRow& row, const ObjectTypeNames& names);
    // The number the list sorts by and, for a filter key, the filter reads.
    double (*number)(const ItemRow& row);
    // How many numbers the level stores it in (three for a position), which
    // a comparison of two levels pairs and compares; 0 for a field made from
    // others or from the item's place in the list.
    std::size_t storedCount = 0;
    // Its stored number `which`, below storedCount.
    std::int64_t (*stored)(const ItemRow& row, std::size_t which) = nullptr;
};

// The stored numbers of every field together.
inline constexpr std::size_t kItemStoredNumbers = 9;

std::span<const ItemField> ItemFields();

// The item as --list items writes it: every field, named, in order.
nlohmann::ordered_json ItemJson(const ItemRow& row, const ObjectTypeNames& names);

}  // namespace world
