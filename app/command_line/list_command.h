// tr4scope --list KIND FILE... [--room N]: prints one kind of the level's
// contents as a JSON array: its rooms, items or static placements, or its
// hidden data (triggers, squares, cameras, flybys, sounds, lights, AI
// objects); or, as --list route ROUTE FILE, a route's waypoints along it. The array is written as it is made, and
// bounded by the level's own size (MostListBytes): a small file whose squares all name one long trigger would otherwise
// make gigabytes of text. For several files, one line each (JSON Lines), read on every core.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line/hidden_data_json.h"
#include "app/command_line/names_option.h"
#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

struct ListOptions {
    std::vector<std::string> files;
    HiddenList list = HiddenList::Triggers;
    std::optional<std::int64_t> room;  // 0 or more; checked against the level once it is read
    // --list route ROUTE FILE: the route file listed against the level (route_list.h).
    std::optional<std::string> route;
    TypeNames names;  // --names: items' types named
};

// A list may take this many bytes for each byte of the level's data (its
// inflated level data chunk, which everything listed comes from), and
// never less than kLeastListBytes. Listed in full, a real level's lists
// take a few times its bytes; only what a file repeats (one list of
// floor data named by many squares) reaches the bound.
inline constexpr std::uint64_t kListBytesPerLevelByte = 64;
inline constexpr std::uint64_t kLeastListBytes = std::uint64_t{16} << 20;
std::uint64_t MostListBytes(std::uint64_t levelDataBytes);

void DeclareListOptions(OptionParser& parser);
base::Result<ListOptions> CheckListOptions(const OptionParser& parser);
// One file: 0 when the whole array was written to standard output; 1 when
// the level cannot be opened, the array cannot be written, or it passed
// its bound (it then ends as valid JSON after the rows that fit, and a
// warning names what was left out); 2 when --room names no room of the
// level. Problems go to `err` as warnings.
// Several files: a line each, in their order: {"file": ..., KIND: [...],
// "problems": [...]}, with "warning" when the list was cut at its bound,
// or {"file": ..., "error": ...} for a file that cannot be read or has no
// room --room names (said on `err` too); 0 when every list was written
// whole, 1 otherwise.
int RunListCommand(const ListOptions& options, std::ostream& err);

}  // namespace command_line
