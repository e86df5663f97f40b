// Names of object types (a moveable's object id, an item's type): the slot
// names level authors know them by. A few are publicly documented and built
// in; the rest come from a table the user supplies, one `id<TAB>name` a
// line. The table is untrusted: the file's size, each line's length, the id's
// range and the name's bytes are checked; a line that does not read is
// skipped with a warning naming its line, a file too large is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace world {

// A table of every slot with a long name takes a few tens of KB.
inline constexpr std::size_t kMostNameTableBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMostNameTableLineBytes = 256;
inline constexpr std::size_t kMostTypeNameBytes = 64;
inline constexpr std::uint32_t kMostTypeId = 65535;
// Warnings kept of one table; the lines past them are only counted.
inline constexpr std::size_t kMostNameTableWarnings = 100;

class ObjectTypeNames {
public:
    // The documented names only.
    static ObjectTypeNames BuiltIn();

    // The name of `type`, or nothing when it has none.
    std::optional<std::string_view> NameOf(std::int64_t type) const;
    // "0 LARA", or "7" when the type has no name.
    std::string Label(std::int64_t type) const;

    // Names `type` (replacing a name it had).
    void Set(std::uint32_t type, std::string name);
    std::size_t Count() const { return names_.size(); }
    const std::map<std::uint32_t, std::string>& All() const { return names_; }

    bool operator==(const ObjectTypeNames&) const = default;

private:
    std::map<std::uint32_t, std::string> names_;
};

struct NameTable {
    ObjectTypeNames names;  // the lines read, nothing else
    // "line 3: ...; skipped", at most kMostNameTableWarnings of them.
    std::vector<std::string> warnings;
    std::size_t linesSkipped = 0;  // every line skipped, also those past the warnings kept
};

// The table the text holds. Blank lines and lines starting with '#' are
// passed over. A line is an id (decimal, 0 to kMostTypeId), a tab and a
// name of printable ASCII (at most kMostTypeNameBytes, spaces around it
// trimmed); further tab-separated fields are ignored. An id named twice keeps
// its first name. Fails only when the text is longer than kMostNameTableBytes.
base::Result<NameTable> ReadNameTable(std::string_view text);
// The table in the file at `path`, or why not.
base::Result<NameTable> LoadNameTableFile(const std::string& path);

// The built-in names with the table's over them.
ObjectTypeNames WithBuiltInNames(const ObjectTypeNames& table);

// The words of a name as a filter matches them: runs of letters, lower case
// ("PUZZLE_ITEM1": "puzzle", "item").
std::vector<std::string> NameWords(std::string_view name);

}  // namespace world
