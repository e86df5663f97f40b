// tr4scope --export-pages FILE --out DIR: the level's texture pages as PNG
// files in a folder.
#pragma once

#include <iosfwd>

#include "app/command_line/folder_export.h"
#include "app/command_line/option_parser.h"

namespace command_line {

// Its options are checked by CheckFolderExportOptions.
void DeclareExportPagesOptions(OptionParser& parser);
// Exit codes as ExportIntoFolder's.
int RunExportPagesCommand(const FolderExportOptions& options, std::ostream& err);

}  // namespace command_line
