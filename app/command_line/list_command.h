// tr4scope --list KIND FILE [--room N]: prints one kind of the level's
// contents as a JSON array: its rooms, items or static placements, or its
// hidden data (triggers, squares, cameras, flybys, sounds, lights, AI
// objects).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/command_line/hidden_data_json.h"
#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

struct ListOptions {
    std::string file;
    HiddenList list = HiddenList::Triggers;
    std::optional<std::int64_t> room;  // 0 or more; checked against the level once it is read
};

void DeclareListOptions(OptionParser& parser);
base::Result<ListOptions> CheckListOptions(const OptionParser& parser);
// 0 when the array was written to standard output; 1 when the level cannot
// be opened or the array cannot be written; 2 when --room names no room of
// the level. Problems go to `err` as warnings.
int RunListCommand(const ListOptions& options, std::ostream& err);

}  // namespace command_line
