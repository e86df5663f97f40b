// Where a video's frames go, one picture at a time: a video file encoded
// by FFmpeg's libraries (H.264 in MP4, or VP9 in WebM for a name ending in
// ".webm"), or numbered PNG pictures in a folder (a name ending in "/").
// Whatever is written appears only when Finish succeeds: a sink dropped
// before, or one whose writing failed, leaves nothing behind and what was
// at the name before stays as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace video {

enum class VideoFormat { Mp4, WebM, PngFrames };

// The format a name asks for, by its ending (".mp4", ".webm", "/"; any
// case); nothing for any other.
std::optional<VideoFormat> FormatOfName(const std::string& name);

// What the sinks take: frames of one size, at most kLargestSide (even for
// a video file), shown fps a second (1..kMostFps).
inline constexpr int kLargestSide = 4096;
inline constexpr int kMostFps = 120;

struct VideoSettings {
    int width = 1024;
    int height = 768;
    int fps = 30;
};

// Why the settings cannot make a video of the format, or empty when they can.
std::string SettingsFault(const VideoSettings& settings, VideoFormat format);

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // The next frame: width x height pixels 0xAARRGGBB, top row first
    // (alpha is dropped). False with the reason in `error`; after a
    // failure only the destructor is left to call.
    virtual bool Add(const std::uint32_t* pixels, std::string* error) = 0;
    // Ends the video and puts it in place.
    virtual bool Finish(std::string* error) = 0;
    // What the video is encoded with, for the user ("H.264 in MP4").
    virtual std::string Encoding() const = 0;
};

// A sink for `name` in the format its ending asks for. Null with the
// reason in `error` when the settings, the name or the folder cannot
// take a video, or no encoder can be had.
std::unique_ptr<FrameSink> OpenFrameSink(const std::string& name, const VideoSettings& settings, std::string* error);

}  // namespace video
