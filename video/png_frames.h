// A video as numbered PNG pictures (frame_00001.png, ...) in a folder.
// The pictures are written into a new hidden folder beside it, which takes
// the folder's name when the last is written: a run that fails leaves no
// folder and no picture. The folder must be new or empty, so that no
// frame of an earlier, longer video stays among the new ones.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "frame_sink.h"

namespace video {

class PngFrames : public FrameSink {
public:
    // `name` ends in "/".
    static std::unique_ptr<PngFrames> Open(const std::string& name, const VideoSettings& settings, std::string* error);
    ~PngFrames() override;

    bool Add(const std::uint32_t* pixels, std::string* error) override;
    bool Finish(std::string* error) override;
    std::string Encoding() const override { return "PNG pictures"; }

private:
    PngFrames() = default;

    std::string folder_;     // the name without its last "/"
    std::string temporary_;  // the hidden folder written into; empty once put in place
    VideoSettings settings_;
    std::size_t frames_ = 0;
};

// The name of frame `index` (from 1) in a folder of frames.
std::string FrameName(std::size_t index);

}  // namespace video
