/*
 * Hands out object texture indices. Index builds a record from a page, four pixel corners and an
 * attribute. It returns the index of an equal record already stored, or appends the new one.
 * Region feeds Index the four corners of an axis-aligned rectangle.
 */
#include "texture_atlas.h"

#include <stdexcept>

std::uint16_t TextureAtlas::Index(std::uint16_t tile, const std::array<PixelCorner, 4>& corners,
                                  std::uint16_t attribute) {
    level_writer::ObjectTexture texture;
    texture.attribute = attribute;
    texture.tile = tile;
    for (std::size_t k = 0; k < 4; ++k) {
        texture.corners[k].xPixel = corners[k].first;
        texture.corners[k].yPixel = corners[k].second;
    }
    // The search is linear. A stored record matches only if its page, its attribute and all eight
    // corner coordinates are equal.
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const auto& known = textures[i];
        bool same = known.tile == tile && known.attribute == attribute;
        for (std::size_t k = 0; same && k < 4; ++k) {
            same = known.corners[k].xPixel == texture.corners[k].xPixel &&
                   known.corners[k].yPixel == texture.corners[k].yPixel;
        }
        if (same) {
            return static_cast<std::uint16_t>(i);
        }
    }
    // The cap keeps the highest index ever returned at 0xFFFE, which fits the uint16_t result.
    if (textures.size() >= 0xFFFF) {
        throw std::length_error("too many object textures");
    }
    textures.push_back(texture);
    return static_cast<std::uint16_t>(textures.size() - 1);
}

std::uint16_t TextureAtlas::Region(std::uint16_t tile, int x0, int y0, int x1, int y1, std::uint16_t attribute) {
    // Each coordinate is narrowed to 8 bits to match PixelCorner, so it must lie in 0..255.
    const auto c = [](int v) { return static_cast<std::uint8_t>(v); };
    return Index(tile, {{{c(x0), c(y0)}, {c(x1), c(y0)}, {c(x1), c(y1)}, {c(x0), c(y1)}}}, attribute);
}
