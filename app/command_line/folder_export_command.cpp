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
#include "file_output/png_file.h"
#include "file_output/replacing_file.h"
#include "text_output/program_message.h"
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

// Reads the level and makes the folder, then writes what `write` writes in
// it; the exit code.
int ExportIntoFolder(const CommandLine& commandLine, std::ostream& err,
                     const std::function<bool(const trLevel&, const std::filesystem::path&, std::string*)>& write) {
    if (RefuseOutputThatIsTheLevel(commandLine.file, commandLine.outPath, "--out", "folder", err))
        return kExitBadArguments;
    return WithCommandLevel(commandLine.file, err, [&](std::unique_ptr<trLevel>& level, ProblemList& problems) {
        std::string error;
        for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);
        const std::filesystem::path folder(commandLine.outPath);
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        if (made || !std::filesystem::is_directory(folder)) {
            text_output::PrintError(err, "cannot make the folder \"" + commandLine.outPath +
                                             "\": " + (made ? made.message() : "it is not a folder"));
            return kExitCannotOpen;
        }
        if (!write(*level, folder, &error)) {
            text_output::PrintError(err, error);
            return kExitCannotOpen;
        }
        return kExitSuccess;
    });
}

// Every page of one set as "<prefix>_NNN.png", alpha kept.
bool WritePages(const world::PageSet& pages, const char* prefix, const std::filesystem::path& folder,
                std::string* error) {
    for (std::uint32_t p = 0; p < pages.pageCount; ++p) {
        const std::string name = Numbered(prefix, p, "png");
        std::string why;
        if (!file_output::WritePng((folder / name).string(), world::kPageSide, world::kPageSide,
                                   world::PagePixels(pages, p), file_output::PngAlpha::Kept, &why)) {
            *error = "cannot make \"" + (folder / name).string() + "\": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

int RunExportPagesCommand(const CommandLine& commandLine, std::ostream& err) {
    return ExportIntoFolder(
        commandLine, err, [](const trLevel& level, const std::filesystem::path& folder, std::string* error) {
            // The whole pages of each set: 32-bit ones, and the 16-bit ones apart.
            world::PageSet pages32 = world::ChoosePages(level, 0, false), pages16 = world::ChoosePages(level, 0, true);
            if (pages32.sixteenBit) pages32 = world::PageSet{};
            pages32.pageCount = static_cast<std::uint32_t>(pages32.bytes / pages32.PageBytes());
            pages16.pageCount = static_cast<std::uint32_t>(pages16.bytes / pages16.PageBytes());
            return WritePages(pages32, "page", folder, error) && WritePages(pages16, "page16", folder, error);
        });
}

int RunExportSoundsCommand(const CommandLine& commandLine, std::ostream& err) {
    return ExportIntoFolder(
        commandLine, err, [&err](const trLevel& level, const std::filesystem::path& folder, std::string* error) {
            ProblemList problems;
            const std::vector<world::SoundSample> samples = world::ListSoundSamples(level, &problems);
            for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);
            for (std::size_t s = 0; s < samples.size(); ++s) {
                const std::uint8_t* bytes = level.sampleData.data() + samples[s].offset;
                const std::string name = Numbered("sample", s, "wav");
                std::string why;
                if (!file_output::WriteWholeFile((folder / name).string(),
                                                 std::vector<std::uint8_t>(bytes, bytes + samples[s].size), &why)) {
                    *error = "cannot make \"" + (folder / name).string() + "\": " + why;
                    return false;
                }
            }
            return true;
        });
}

}  // namespace command_line
