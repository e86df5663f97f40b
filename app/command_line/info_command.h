// tr4scope --info FILE: prints what the level holds as one JSON object.
#pragma once

#include <iosfwd>
#include <string>

namespace command_line {

// 0 when the level was opened and the report written to standard output;
// 1 when the level cannot be opened or the report cannot be written (both
// said on `err`). Problems also go to `err` as warnings.
int RunInfoCommand(const std::string& path, std::ostream& err);

}  // namespace command_line
