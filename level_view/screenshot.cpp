#include "screenshot.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "file_output/png_file.h"

namespace level_view {

namespace {

// More pictures of one level than anyone takes: past it, something is wrong.
constexpr int kMostNumbers = 100000;

}  // namespace

std::string PicturesFolder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (pictures != nullptr && pictures[0] != '\0') return pictures;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return (std::filesystem::path(home) / "Pictures").string();
    return "";
}

bool SaveScreenshot(const std::string& levelPath, int width, int height, const std::vector<std::uint32_t>& pixels,
                    std::string* savedAs, std::string* error) {
    const std::string pictures = PicturesFolder();
    if (pictures.empty()) {
        *error = "there is no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)";
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(pictures) / "tr4scope";
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        *error = "the folder \"" + folder.string() + "\" cannot be made: " + failure.message();
        return false;
    }
    std::string level = std::filesystem::path(levelPath).stem().string();
    if (level.empty()) level = "level";
    for (int number = 1; number <= kMostNumbers; ++number) {
        const std::filesystem::path path = folder / (level + "_" + std::to_string(number) + ".png");
        // A name taken by anything, a dangling link too, is passed over; a
        // name that cannot be looked at (too long, a folder not to be
        // entered) is no free name either, and says why.
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, failure);
        if (failure && status.type() != std::filesystem::file_type::not_found) {
            *error = "cannot save \"" + path.string() + "\": " + failure.message();
            return false;
        }
        if (status.type() != std::filesystem::file_type::not_found) continue;
        if (!file_output::WritePng(path.string(), width, height, pixels, file_output::PngAlpha::Dropped, error))
            return false;
        *savedAs = path.string();
        return true;
    }
    *error = "every name from " + level + "_1.png to " + level + "_" + std::to_string(kMostNumbers) +
             ".png is taken in \"" + folder.string() + "\"";
    return false;
}

}  // namespace level_view
