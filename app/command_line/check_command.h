// tr4scope --check FILE... [--json]: what a level's author runs before a
// release: every problem the reader, the object model, the world and the
// level's hidden data find, each an error or a warning
// (problem_severity.h), errors first, in words or as JSON.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

struct CheckOptions {
    std::vector<std::string> files;
    bool json = false;
};

void DeclareCheckOptions(OptionParser& parser);
base::Result<CheckOptions> CheckCheckOptions(const OptionParser& parser);
// For each file in order: in words, "FILE: 2 errors, 1 warning" then a line
// per problem ("  error: ..."); with --json, one object a line {"file",
// "errors", "warnings", "problems": [{"severity", "problem"}]}, or {"file",
// "error"} for a file that cannot be read. 0 when no file has an error, 1
// when one has or cannot be read (said on `err` too) or standard output
// cannot be written.
int RunCheckCommand(const CheckOptions& options, std::ostream& err);

}  // namespace command_line
