// Gives faces their texture: the object texture's page, corners and blend
// mode, checked against the object textures and pages the level has.
#pragma once

#include <cstddef>
#include <cstdint>

#include "level/tr_level.h"
#include "world.h"

class FaceTextures {
public:
    enum class Result { Textured, NoObjectTexture, NoPage };

    FaceTextures(const trLevel& level, std::uint32_t pageCount);

    // Fills the face's page, uv, blend mode and object texture from object
    // texture `index`, using its first `face.cornerCount` corners. When the
    // texture or its page does not exist the face stays untextured (kNoPage,
    // opaque) and the result says why.
    Result Apply(std::uint32_t index, WorldFace& face) const;

    std::size_t ObjectTextureCount() const { return count_; }
    std::uint32_t PageCount() const { return pageCount_; }
    // The page an existing object texture names.
    std::uint32_t PageOf(std::uint32_t index) const;

private:
    const trLevel& level_;
    std::size_t count_;
    std::uint32_t pageCount_;
};

// Whole pages of the level: the 32-bit ones, or the 16-bit ones when there
// is no whole 32-bit page.
std::uint32_t LevelPageCount(const trLevel& level);
