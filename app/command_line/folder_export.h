// What --export-pages and --export-sounds share: the level read, a folder
// made, and numbered files written into it, put in place together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/command_line/option_parser.h"
#include "base/result.h"
#include "level/problem_list.h"
#include "level/tr_level.h"

namespace command_line {

struct FolderExportOptions {
    std::string file;
    std::string outPath;  // the folder
};

// The command, taking the level and described as `description`, and --out DIR.
void DeclareFolderExportOptions(OptionParser& parser, const std::string& description);
base::Result<FolderExportOptions> CheckFolderExportOptions(const OptionParser& parser);

// "<prefix>_NNN.<extension>".
std::string Numbered(const char* prefix, std::size_t number, const char* extension);

// The files a folder export writes: `count` of them, file `i` named
// name(i), its bytes made by bytes(i) (false with the reason when they
// cannot be).
struct FolderFiles {
    const char* what;  // for the progress bar: "pages", "sound samples"
    std::size_t count = 0;
    std::function<std::string(std::size_t)> name;
    std::function<bool(std::size_t, std::vector<std::uint8_t>*, std::string*)> bytes;
};

// Reads the level, has `plan` say what to write, makes the folder and
// writes every file into it, all put in place together once all are
// written; the exit code. Every file is checked before any is written: one
// that is the level is refused (2), one that is not a regular file (a
// directory, a device, a named pipe) fails the export (1); a link is
// replaced, not followed.
int ExportIntoFolder(const FolderExportOptions& options, std::ostream& err,
                     const std::function<FolderFiles(const trLevel&, ProblemList&)>& plan);

}  // namespace command_line
