// Writes a picture of 0xAARRGGBB pixels (top row first) as an 8-bit PNG,
// RGB or RGBA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace file_output {

enum class PngAlpha {
    Dropped,  // RGB: every pixel opaque
    Kept,     // RGBA: each pixel's alpha as it is (not premultiplied)
};

enum class PngSpeed {
    Small,  // the library's usual compression
    Fast,   // a few times faster, a little larger: for many pictures at once
};

// The PNG file's bytes, in `encoded`; false with a reason in `error` when
// the pixel count does not match width x height or encoding fails.
bool EncodePng(int width, int height, const std::vector<std::uint32_t>& pixels, PngAlpha alpha,
               std::vector<std::uint8_t>* encoded, std::string* error, PngSpeed speed = PngSpeed::Small);

// The file is replaced only once the whole picture is written, so a failed
// write leaves what was there before. False with a reason in `error` when
// the file cannot be written or the pixel count does not match width x
// height.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels, PngAlpha alpha,
              std::string* error);

}  // namespace file_output
