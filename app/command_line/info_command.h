// tr4scope --info FILE: prints what the level holds as one JSON object.
#pragma once

#include <iosfwd>
#include <string>

// 0 when the level was opened, 1 when it cannot be; problems also go to
// `err` as warnings.
int RunInfoCommand(const std::string& path, std::ostream& out, std::ostream& err);
