// Object textures of the sample level: each distinct page and corner set
// is stored once and named by its index.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "level_writer.h"

using PixelCorner = std::pair<std::uint8_t, std::uint8_t>;  // xPixel, yPixel

class TextureAtlas {
public:
    // The object texture index of `tile` with these corners and blend mode
    // (`attribute`), added on first use.
    std::uint16_t Index(std::uint16_t tile, const std::array<PixelCorner, 4>& corners, std::uint16_t attribute = 0);
    // A rectangle of a page, corners top-left, top-right, bottom-right,
    // bottom-left (pixel y grows downwards).
    std::uint16_t Region(std::uint16_t tile, int x0, int y0, int x1, int y1, std::uint16_t attribute = 0);

    const std::vector<level_writer::ObjectTexture>& Textures() const { return textures; }

private:
    std::vector<level_writer::ObjectTexture> textures;
};
