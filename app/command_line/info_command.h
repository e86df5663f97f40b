// tr4scope --info FILE... [--names TABLE]: prints what a level holds as one JSON object;
// for several files, one such object per line (JSON Lines), each with the
// file's name, read on every core.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/command_line/names_option.h"
#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

struct InfoOptions {
    std::vector<std::string> files;
    TypeNames names;
};

void DeclareInfoOptions(OptionParser& parser);
base::Result<InfoOptions> CheckInfoOptions(const OptionParser& parser);
// One file: 0 when the level was opened and the report written to
// standard output; 1 when the level cannot be opened or the report cannot
// be written (both said on `err`). Problems also go to `err` as warnings.
// Several files: a line each, in their order, {"file": ..., then the
// report's members}, or {"file": ..., "error": ...} for a file that cannot
// be read (said on `err` too); 0 when every file was read, 1 otherwise.
int RunInfoCommand(const InfoOptions& options, std::ostream& err);

}  // namespace command_line
