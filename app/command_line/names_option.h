// --names FILE: a table of object type names (one `id<TAB>name` a line)
// over the built-in ones, for every command that shows an item's or a
// moveable's type. The table is read while the options are checked: a file
// that cannot be read, or is too large, refuses the command; a malformed
// line is skipped, and said when the command runs.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line/option_parser.h"
#include "base/result.h"
#include "world/object_type_names.h"

namespace command_line {

struct TypeNames {
    world::ObjectTypeNames names = world::ObjectTypeNames::BuiltIn();
    // "FILE: line 3: ...; skipped", and a last one counting the skipped
    // lines past those.
    std::vector<std::string> warnings;
};

void DeclareNamesOption(OptionParser& parser);
// The built-in names, with the table --names gives over them.
base::Result<TypeNames> TakeTypeNames(const OptionParser& parser);
void PrintNameWarnings(const TypeNames& names, std::ostream& err);

// The type's name as a JSON value, null when it has none.
nlohmann::ordered_json TypeNameJson(const world::ObjectTypeNames& names, std::int64_t type);

}  // namespace command_line
