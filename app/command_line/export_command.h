// tr4scope --export: a level, or one of its objects, written as glTF.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/command_line/names_option.h"
#include "app/command_line/object_arguments.h"
#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

struct ExportOptions {
    std::string file;
    std::string outPath;
    std::optional<ObjectChoice> object;  // none: the whole level
    TypeNames names;                     // --names: items' and moveables' types named
};

void DeclareExportOptions(OptionParser& parser);
// Refuses, among the rest, an --out that is empty or names no .glb or .gltf.
base::Result<ExportOptions> CheckExportOptions(const OptionParser& parser);
// Exit codes as --view's: 2 for an object index out of range or a file of
// the export that is the level; 1 when the level cannot be read or the
// model made or written (then nothing is written).
int RunExportCommand(const ExportOptions& options, std::ostream& err);

}  // namespace command_line
