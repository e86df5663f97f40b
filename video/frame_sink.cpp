/*
 * Chooses where a video's frames go by the ending of its name, after checking that the settings
 * suit that format. A folder name gets PNG frames, and .webm or .mp4 goes to the encoder module.
 */
#include "frame_sink.h"

#include <algorithm>
#include <cctype>

#include "encoder_module.h"
#include "png_frames.h"

namespace video {

namespace {

// Compares from the end and lower-cases only the name's characters, so the endings passed in must
// be lower case; "clip.MP4" matches ".mp4".
bool EndsWith(const std::string& name, const std::string& ending) {
    if (name.size() < ending.size()) return false;
    return std::equal(ending.rbegin(), ending.rend(), name.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

std::optional<VideoFormat> FormatOfName(const std::string& name) {
    if (EndsWith(name, "/")) return VideoFormat::PngFrames;
    // The size check demands at least one character before the ending, so ".webm" alone is not
    // taken as a name.
    if (EndsWith(name, ".webm") && name.size() > 5) return VideoFormat::WebM;
    if (EndsWith(name, ".mp4") && name.size() > 4) return VideoFormat::Mp4;
    return std::nullopt;
}

std::string SettingsFault(const VideoSettings& settings, VideoFormat format) {
    // A PNG folder accepts odd sizes. Only a video file needs even ones, because its 4:2:0 colour
    // planes are half size in each direction.
    if (settings.width < 2 || settings.height < 2 || settings.width > kLargestSide || settings.height > kLargestSide)
        return "a video's width and height are from 2 to " + std::to_string(kLargestSide) + " pixels";
    if (format != VideoFormat::PngFrames && (settings.width % 2 != 0 || settings.height % 2 != 0))
        return "a video file's width and height are even numbers";
    if (settings.fps < 1 || settings.fps > kMostFps)
        return "a video shows from 1 to " + std::to_string(kMostFps) + " frames a second";
    return {};
}

std::unique_ptr<FrameSink> OpenFrameSink(const std::string& name, const VideoSettings& settings, std::string* error) {
    const std::optional<VideoFormat> format = FormatOfName(name);
    if (!format) {
        *error = "a video's name ends in .mp4 or .webm, or in / for a folder of PNG frames";
        return nullptr;
    }
    if (std::string fault = SettingsFault(settings, *format); !fault.empty()) {
        *error = std::move(fault);
        return nullptr;
    }
    if (*format == VideoFormat::PngFrames) return PngFrames::Open(name, settings, error);
    // The settings are checked before this call, so a bad size fails without loading FFmpeg's
    // libraries.
    return OpenEncodedVideo(name, *format == VideoFormat::WebM, settings, error);
}

}  // namespace video
