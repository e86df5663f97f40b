#include "face_textures.h"

#include <algorithm>

#include "level_reading.h"

namespace world {

namespace {

constexpr std::uint32_t kPage32Bytes = 256 * 256 * 4;
constexpr std::uint32_t kPage16Bytes = 256 * 256 * 2;

BlendMode Blend(std::uint16_t attribute) {
    switch (attribute) {
        case 1:
            return BlendMode::AlphaTest;
        case 2:
            return BlendMode::Additive;
        default:
            return BlendMode::Opaque;
    }
}

}  // namespace

std::uint32_t LevelPageCount(const trLevel& level) {
    // Only bytes both produced by the chunk and held by the array count.
    const std::size_t bytes32 = std::min<std::size_t>(level.tex32Size, level.tex32Data.bytes());
    if (bytes32 >= kPage32Bytes) return static_cast<std::uint32_t>(bytes32 / kPage32Bytes);
    const std::size_t bytes16 = std::min<std::size_t>(level.tex16Size, level.tex16Data.bytes());
    return static_cast<std::uint32_t>(bytes16 / kPage16Bytes);
}

FaceTextures::FaceTextures(const trLevel& level, std::uint32_t pageCount)
    : level_(level), count_(reading::Held(level.objectTextures, level.numObjectTextures)), pageCount_(pageCount) {
    // A face names its texture with a 16-bit word: the rest of a file's
    // object textures, however many it claims, are never drawn.
    table_.resize(std::min(count_, kNameableTextures));
    for (std::size_t index = 0; index < table_.size(); ++index) {
        const trObjectTexture& texture = level.objectTextures[index];
        FaceTexture& resolved = table_[index];
        for (std::size_t k = 0; k < 4; ++k)
            resolved.uv[k] = PagePixel{texture.corners[k].xPixel, texture.corners[k].yPixel};
        // No page, no texture: drawn untextured and opaque.
        const std::uint32_t page = PageOf(static_cast<std::uint32_t>(index));
        if (page >= pageCount) continue;
        resolved.page = static_cast<std::uint16_t>(page);
        resolved.blend = Blend(texture.attribute);
    }
}

std::uint32_t FaceTextures::PageOf(std::uint32_t index) const {
    // The top bit of the tile is a flag, not part of the page.
    return level_.objectTextures[index].tile & 0x7FFFu;
}

}  // namespace world
