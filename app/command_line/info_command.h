// tr4scope --info FILE: prints what the level holds as one JSON object.
#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

struct InfoOptions {
    std::string file;
};

void DeclareInfoOptions(OptionParser& parser);
base::Result<InfoOptions> CheckInfoOptions(const OptionParser& parser);
// 0 when the level was opened and the report written to standard output;
// 1 when the level cannot be opened or the report cannot be written (both
// said on `err`). Problems also go to `err` as warnings.
int RunInfoCommand(const InfoOptions& options, std::ostream& err);

}  // namespace command_line
