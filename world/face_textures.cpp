#include "face_textures.h"

#include <algorithm>

#include "level_reading.h"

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
    : level_(level),
      count_(world_reading::Held(level.objectTextures, level.numObjectTextures)),
      pageCount_(pageCount) {}

std::uint32_t FaceTextures::PageOf(std::uint32_t index) const {
    // The top bit of the tile is a flag, not part of the page.
    return level_.objectTextures[index].tile & 0x7FFFu;
}

FaceTextures::Result FaceTextures::Apply(std::uint32_t index, WorldFace& face) const {
    face.page = kNoPage;
    face.blend = BlendMode::Opaque;
    if (index >= count_) return Result::NoObjectTexture;
    face.objectTexture = index;
    const trObjectTexture& texture = level_.objectTextures[index];
    const std::uint32_t page = PageOf(index);
    if (page >= pageCount_) return Result::NoPage;
    face.page = static_cast<std::uint16_t>(page);
    face.blend = Blend(texture.attribute);
    for (std::size_t k = 0; k < face.cornerCount; ++k)
        face.uv[k] = PagePixel{texture.corners[k].xPixel, texture.corners[k].yPixel};
    if (face.cornerCount == 3) face.uv[3] = face.uv[2];
    return Result::Textured;
}
