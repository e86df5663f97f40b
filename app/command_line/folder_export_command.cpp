#include "app/command_line/folder_export_command.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <system_error>

#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/output_is_the_level.h"
#include "file_output/output_files.h"
#include "file_output/png_file.h"
#include "text_output/program_message.h"
#include "text_output/progress_bar.h"
#include "world/page_pixels.h"
#include "world/page_set.h"
#include "world/sound_samples.h"

namespace command_line {

namespace {

std::string Numbered(const char* prefix, std::size_t number, const char* extension) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%03zu.%s", prefix, number, extension);
    return name;
}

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
int ExportIntoFolder(const CommandLine& commandLine, std::ostream& err,
                     const std::function<FolderFiles(const trLevel&, ProblemList&)>& plan) {
    if (RefuseOutputThatIsTheLevel(commandLine.file, commandLine.outPath, "--out", "folder", err))
        return kExitBadArguments;
    return WithCommandLevel(commandLine.file, err, [&](std::unique_ptr<trLevel>& level, ProblemList& problems) {
        const FolderFiles files = plan(*level, problems);
        for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);
        const std::filesystem::path folder(commandLine.outPath);
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        if (made || !std::filesystem::is_directory(folder)) {
            text_output::PrintError(err, "cannot make the folder \"" + commandLine.outPath +
                                             "\": " + (made ? made.message() : "it is not a folder"));
            return kExitCannotOpen;
        }
        file_output::OutputFiles outputs({commandLine.file});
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
            std::vector<std::uint8_t> bytes;
            for (std::size_t i = 0; i < files.count; ++i) {
                bar.Show(i);
                const std::string path = (folder / files.name(i)).string();
                std::string why;
                if (!files.bytes(i, &bytes, &why) || !outputs.AddWhole(path, bytes.data(), bytes.size(), &why)) {
                    error = "cannot make \"" + path + "\": " + why;
                    break;
                }
            }
            bar.Show(files.count);
        }
        if (error.empty() && !outputs.Commit(&error)) error = "cannot put the files in place: " + error;
        if (!error.empty()) {
            text_output::PrintError(err, error + "; nothing was written");
            return kExitCannotOpen;
        }
        return kExitSuccess;
    });
}

}  // namespace

int RunExportPagesCommand(const CommandLine& commandLine, std::ostream& err) {
    // Both sets of pages live as long as the export.
    world::PageSet pages32, pages16;
    return ExportIntoFolder(commandLine, err, [&](const trLevel& level, ProblemList&) {
        // The whole pages of each set: 32-bit ones as "page_NNN.png", and
        // the 16-bit ones apart as "page16_NNN.png", alpha kept.
        pages32 = world::ChoosePages(level, 0, false);
        pages16 = world::ChoosePages(level, 0, true);
        if (pages32.sixteenBit) pages32 = world::PageSet{};
        pages32.pageCount = static_cast<std::uint32_t>(pages32.bytes / pages32.PageBytes());
        pages16.pageCount = static_cast<std::uint32_t>(pages16.bytes / pages16.PageBytes());
        const std::size_t first16 = pages32.pageCount;
        return FolderFiles{
            "pages", first16 + pages16.pageCount,
            [first16](std::size_t i) {
                return i < first16 ? Numbered("page", i, "png") : Numbered("page16", i - first16, "png");
            },
            [first16, &pages32, &pages16](std::size_t i, std::vector<std::uint8_t>* encoded, std::string* error) {
                const world::PageSet& pages = i < first16 ? pages32 : pages16;
                const auto page = static_cast<std::uint32_t>(i < first16 ? i : i - first16);
                return file_output::EncodePng(world::kPageSide, world::kPageSide, world::PagePixels(pages, page),
                                              file_output::PngAlpha::Kept, encoded, error);
            }};
    });
}

int RunExportSoundsCommand(const CommandLine& commandLine, std::ostream& err) {
    std::vector<world::SoundSample> samples;
    return ExportIntoFolder(commandLine, err, [&](const trLevel& level, ProblemList& problems) {
        samples = world::ListSoundSamples(level, &problems);
        return FolderFiles{"sound samples", samples.size(), [](std::size_t s) { return Numbered("sample", s, "wav"); },
                           [&level, &samples](std::size_t s, std::vector<std::uint8_t>* bytes, std::string*) {
                               const std::uint8_t* first = level.sampleData.data() + samples[s].offset;
                               bytes->assign(first, first + samples[s].size);
                               return true;
                           }};
    });
}

}  // namespace command_line
