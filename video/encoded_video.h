// A video file encoded by FFmpeg's libraries: H.264 (libx264) in MP4, or
// VP9 (libvpx) in WebM, in 4:2:0 colour of the usual range; a key frame
// every two seconds, so that a player can seek. Where the libraries lack
// the H.264 encoder, MP4 takes MPEG-4 Part 2 video instead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frame_sink.h"

namespace video {

class EncodedVideo : public FrameSink {
public:
    static std::unique_ptr<EncodedVideo> Open(const std::string& path, bool webm, const VideoSettings& settings,
                                              std::string* error);
    ~EncodedVideo() override;

    bool Add(const std::uint32_t* pixels, std::string* error) override;
    bool Finish(std::string* error) override;
    std::string Encoding() const override;

private:
    struct Codec;
    EncodedVideo();

    // Hands the encoder's packets on to the file; with `lastFrame`, all it holds.
    bool Encode(bool lastFrame, std::string* error);

    std::unique_ptr<Codec> codec_;
    VideoSettings settings_;
    std::int64_t frames_ = 0;
};

}  // namespace video
