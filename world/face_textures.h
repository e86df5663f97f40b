// Gives faces their texture: the object texture's page, corners and blend
// mode, checked against the object textures and pages the level has.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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
    // Inline, from a table made once: it runs for every face of the level.
    Result Apply(std::uint32_t index, WorldFace& face) const {
        face.page = kNoPage;
        face.blend = BlendMode::Opaque;
        if (index >= resolved_.size()) return Result::NoObjectTexture;
        face.objectTexture = index;
        const Resolved& texture = resolved_[index];
        if (texture.page == kNoPage) return Result::NoPage;
        face.page = texture.page;
        face.blend = texture.blend;
        face.uv = texture.uv;
        if (face.cornerCount == 3) face.uv[3] = face.uv[2];
        return Result::Textured;
    }

    std::size_t ObjectTextureCount() const { return resolved_.size(); }
    std::uint32_t PageCount() const { return pageCount_; }
    // The page an existing object texture names.
    std::uint32_t PageOf(std::uint32_t index) const;

private:
    // An object texture as a face takes it: kNoPage when its page does not
    // exist (no page index reaches it: the tile's top bit is not part of it).
    struct Resolved {
        std::array<PagePixel, 4> uv;
        std::uint16_t page;
        BlendMode blend;
    };

    const trLevel& level_;
    std::vector<Resolved> resolved_;
    std::uint32_t pageCount_;
};

// Whole pages of the level: the 32-bit ones, or the 16-bit ones when there
// is no whole 32-bit page.
std::uint32_t LevelPageCount(const trLevel& level);
