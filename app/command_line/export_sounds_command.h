// tr4scope --export-sounds FILE --out DIR: the level's sound samples, as
// stored, as WAV files in a folder.
#pragma once

#include <iosfwd>

#include "app/command_line/folder_export.h"
#include "app/command_line/option_parser.h"

namespace command_line {

// Its options are checked by CheckFolderExportOptions.
void DeclareExportSoundsOptions(OptionParser& parser);
// Exit codes as ExportIntoFolder's.
int RunExportSoundsCommand(const FolderExportOptions& options, std::ostream& err);

}  // namespace command_line
