// FFmpeg's libraries and the hundred libraries they bring are loaded only
// when a video file is written: the encoder (EncodedVideo) is built as a
// module of its own, opened on first use, so every other command starts
// without them (a --info of a small file, a thumbnail).
#pragma once

#include <memory>
#include <string>

#include "frame_sink.h"

namespace video {

// The name of the module's one entry: makes an EncodedVideo for `path`
// (WebM when `webm`), null with the reason in `error`.
inline constexpr const char* kOpenEncodedVideoEntry = "tr4scope_open_encoded_video";
using OpenEncodedVideoEntry = FrameSink* (*)(const std::string& path, bool webm, const VideoSettings& settings,
                                             std::string& error);

// A video file encoded by the module, loaded the first time and kept for
// the program's life; null with the reason in `error` when the module
// cannot be loaded or the video cannot be opened.
std::unique_ptr<FrameSink> OpenEncodedVideo(const std::string& path, bool webm, const VideoSettings& settings,
                                            std::string* error);

}  // namespace video
