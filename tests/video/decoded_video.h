// A video file read back whole by FFmpeg's decoders, for the tests: its
// size and every frame's pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace video_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct DecodedVideo {
    std::string codec;  // the decoder's name
    int width = 0, height = 0;
    double fps = 0;
    std::vector<std::vector<Rgb>> frames;  // top row first

    Rgb Pixel(std::size_t frame, int x, int y) const {
        return frames.at(frame).at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x));
    }
};

// Empty frames, with the reason in `error`, when the file cannot be read.
DecodedVideo DecodeVideo(const std::string& path, std::string* error);

}  // namespace video_test
