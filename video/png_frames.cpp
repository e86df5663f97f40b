/*
 * Writes each frame as a PNG into a hidden folder that mkdtemp makes beside the target, then
 * renames that folder onto the target in Finish. Open refuses a target that is there but is not a
 * folder, or is a folder that holds anything. Add numbers frames from 1. Until Finish succeeds,
 * temporary_ still names the hidden folder, so the destructor deletes it along with every frame
 * written so far.
 */
#include "png_frames.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "file_output/png_file.h"
#include "file_output/replacing_file.h"

namespace video {

namespace {

// Parent of a slash-trimmed name, for example "out/video" gives "out", "video" gives "." and
// "/video" gives "/".
std::string ParentOf(const std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return folder.substr(0, slash);
}

}  // namespace

std::string FrameName(std::size_t index) {
    char name[40];
    // Five digits with zero padding, so frame 1 gives frame_00001.png. Past 99999 the number
    // simply widens, for example frame_100000.png, which still fits in 40 bytes.
    std::snprintf(name, sizeof name, "frame_%05zu.png", index);
    return name;
}

std::unique_ptr<PngFrames> PngFrames::Open(const std::string& name, const VideoSettings& settings, std::string* error) {
    std::string folder = name;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::error_code failure;
    // symlink_status does not follow a link, so a link at the name counts as not a folder and is
    // refused.
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, failure);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status)) {
            *error = "\"" + folder + "\" is there and is not a folder";
            return nullptr;
        }
        // A failure while listing the folder counts as "holds files" and refuses too.
        if (!std::filesystem::is_empty(folder, failure) || failure) {
            *error = "the folder \"" + folder + "\" holds files already: name a new or empty folder";
            return nullptr;
        }
    }
    // The hidden folder is made in the same parent as the target, so the rename in Finish moves it
    // within one folder.
    std::string pattern = ParentOf(folder) + "/.tr4scope-frames-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        *error = "cannot make a folder beside \"" + folder + "\": " + std::strerror(errno);
        return nullptr;
    }
    // The usual permissions of a new folder in place of mkdtemp's own.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(pattern.c_str(), 0777 & ~mask);
    std::unique_ptr<PngFrames> frames(new PngFrames());
    frames->folder_ = folder;
    frames->temporary_ = pattern;
    frames->settings_ = settings;
    return frames;
}

PngFrames::~PngFrames() {
    if (temporary_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(temporary_, ignored);
}

bool PngFrames::Add(const std::uint32_t* pixels, std::string* error) {
    // The product is taken in size_t. `pixels` must hold width times height values.
    const std::size_t count = static_cast<std::size_t>(settings_.width) * static_cast<std::size_t>(settings_.height);
    const std::vector<std::uint32_t> picture(pixels, pixels + count);
    std::vector<std::uint8_t> encoded;
    if (!file_output::EncodePng(settings_.width, settings_.height, picture, file_output::PngAlpha::Dropped, &encoded,
                                error, file_output::PngSpeed::Fast))
        return false;
    // The counter goes up before naming, so the first frame is frame_00001.png.
    ++frames_;
    return file_output::WriteWholeFile(temporary_ + "/" + FrameName(frames_), encoded, error);
}

bool PngFrames::Finish(std::string* error) {
    // The folder, new or empty, takes the frames' folder's place.
    if (rename(temporary_.c_str(), folder_.c_str()) != 0) {
        *error = "cannot put the frames in \"" + folder_ + "\": " + std::strerror(errno);
        return false;
    }
    // Cleared so the destructor keeps the finished folder.
    temporary_.clear();
    return true;
}

}  // namespace video
