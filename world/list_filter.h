// What the user types above a list of rooms, items or statics, read once
// and then asked of each row. Words are ANDed: a bare number matches a
// row's index, type or room; "room N" its room; "type N" or "id N" its
// type; "index N" its index; any other word, alone or after "type" or
// "id", a word of the type's name that it starts ("lara", "puzzle",
// "type puz"). Letters are read in any case. Empty text matches every row;
// text that does not read this way matches none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "object_type_names.h"
#include "world_listing.h"

namespace world {

// The numbers of a row that a filter looks at.
struct ListKeys {
    std::int64_t index = 0;
    std::optional<std::int64_t> type;  // rooms have none
    std::int64_t room = 0;
    std::string typeName;  // empty when the type has none
};

// An item: its index, object id and stored room. A static: its place in
// its room, its static mesh id and its room. A room: its index, as index
// and room. Only an item's type is an object type and has a name from
// `names` (none when null).
ListKeys KeysOf(const ItemRow& row, const ObjectTypeNames* names = nullptr);
ListKeys KeysOf(const StaticRow& row, const ObjectTypeNames* names = nullptr);
ListKeys KeysOf(const RoomRow& row, const ObjectTypeNames* names = nullptr);

class ListFilter {
public:
    explicit ListFilter(std::string_view text = {});

    bool Readable() const { return readable_; }
    bool Matches(const ListKeys& keys) const;

private:
    enum class Field : std::uint8_t { Any, Index, Type, Room };
    struct Term {
        Field field = Field::Any;
        std::int64_t value = 0;
        std::string word;  // lower case; a term of a name's word when not empty
    };

    std::vector<Term> terms_;
    bool readable_ = true;
};

// The positions in `rows` of the rows that `filter` matches, in order,
// types named by `names` (none when null).
template <class Row>
std::vector<std::size_t> MatchingRows(const std::vector<Row>& rows, const ListFilter& filter,
                                      const ObjectTypeNames* names = nullptr) {
    std::vector<std::size_t> matching;
    if (!filter.Readable()) return matching;
    matching.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (filter.Matches(KeysOf(rows[i], names))) matching.push_back(i);
    }
    return matching;
}

}  // namespace world
