/*
 * Holds the machinery the folder exports share: declaring and checking --out DIR, and
 * ExportIntoFolder. ExportIntoFolder reads the level, asks the caller's plan for a FolderFiles
 * list, makes the folder and checks every output path. It then stages each file's bytes in
 * file_output::OutputFiles and commits them together. The plan runs before the folder is made, so
 * its warnings are printed even when the folder cannot be made.
 */
#include "app/command_line/folder_export.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <ostream>
#include <system_error>

#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/output_is_the_level.h"
#include "file_output/output_files.h"
#include "text_output/program_message.h"
#include "text_output/progress_bar.h"

namespace command_line {

void DeclareFolderExportOptions(OptionParser& parser, const std::string& description) {
    parser.CommandTakingLevel(description);
    parser.Value("--out", "DIR", "the folder to write into, made when missing (nothing else in it is touched)");
}

base::Result<FolderExportOptions> CheckFolderExportOptions(const OptionParser& parser) {
    using Checked = base::Result<FolderExportOptions>;
    const base::Result<std::string> level = parser.Level();
    if (!level) return Checked::Failure(level.error());
    // The message begins with whatever command the parser reports.
    if (!parser.Given("--out")) return Checked::Failure(parser.Command() + " needs --out DIR");
    return FolderExportOptions{*level, parser.Text("--out")};
}

std::string Numbered(const char* prefix, std::size_t number, const char* extension) {
    char name[64];
    // Numbers are zero-padded to at least three digits: 7 gives "page_007" and 1234 gives
    // "page_1234".
    std::snprintf(name, sizeof name, "%s_%03zu.%s", prefix, number, extension);
    return name;
}

int ExportIntoFolder(const FolderExportOptions& options, std::ostream& err,
                     const std::function<FolderFiles(const trLevel&, ProblemList&)>& plan) {
    // Refused before the level is read, so an output that is the level costs no read.
    if (RefuseOutputThatIsTheLevel(options.file, options.outPath, "--out", "folder", err)) return kExitBadArguments;
    return WithCommandLevel(options.file, err, [&](CommandLevel& level) {
        ProblemList problems = level->Problems();
        const FolderFiles files = plan(level->Record(), problems);
        for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);
        const std::filesystem::path folder(options.outPath);
        std::error_code made;
        // The error_code overload reports failure instead of throwing. is_directory then also
        // catches a path that exists but is not a folder.
        std::filesystem::create_directories(folder, made);
        if (made || !std::filesystem::is_directory(folder)) {
            text_output::PrintError(err, "cannot make the folder \"" + options.outPath +
                                             "\": " + (made ? made.message() : "it is not a folder"));
            return kExitCannotOpen;
        }
        file_output::OutputFiles outputs({options.file});
        // Every path is checked before any file is staged, so a refusal or a path that is not a
        // file ends the export with no file written.
        for (std::size_t i = 0; i < files.count; ++i) {
            const std::string path = (folder / files.name(i)).string();
            std::string why;
            switch (outputs.Check(path, &why)) {
                case file_output::OutputRefusal::kNone:
                    continue;
                case file_output::OutputRefusal::kIsAnInput:
                    text_output::PrintError(err, "\"" + path + "\", which the export writes, " + why +
                                                     ": the export would replace it; choose another folder");
                    return kExitBadArguments;
                case file_output::OutputRefusal::kNotAFile:
                    text_output::PrintError(err, "cannot make \"" + path + "\": " + why + "; nothing was written");
                    return kExitCannotOpen;
            }
        }
        std::string error;
        {
            text_output::ProgressBar bar(err, text_output::ProgressBar::StandardErrorIsATerminal(),
                                         std::string("Writing ") + files.what, files.count);
            // One buffer is reused for every file; bytes() fills it for file i before the file is
            // staged.
            std::vector<std::uint8_t> bytes;
            for (std::size_t i = 0; i < files.count; ++i) {
                bar.Show(i);
                const std::string path = (folder / files.name(i)).string();
                std::string why;
                // The first file whose bytes cannot be made or staged stops the loop, and its
                // reason becomes the error.
                if (!files.bytes(i, &bytes, &why) || !outputs.AddWhole(path, bytes.data(), bytes.size(), &why)) {
                    error = "cannot make \"" + path + "\": " + why;
                    break;
                }
            }
            bar.Show(files.count);
        }
        // Commit runs only when every file was staged. A staging error skips it, and either
        // failure ends in exit 1.
        if (error.empty() && !outputs.Commit(&error)) error = "cannot put the files in place: " + error;
        if (!error.empty()) {
            text_output::PrintError(err, error + "; nothing was written");
            return kExitCannotOpen;
        }
        return kExitSuccess;
    });
}

}  // namespace command_line
