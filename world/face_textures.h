// Gives faces their texture: an object texture checked against the object
// textures and pages the level has, resolved to its page, corners and
// blend mode once for every face that names it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/tr_level.h"
#include "world.h"

namespace world {

class FaceTextures {
public:
    enum class Result { Textured, NoObjectTexture, NoPage };

    FaceTextures(const trLevel& level, std::uint32_t pageCount);

    // Gives the face object texture `index`. When that texture or its page
    // does not exist the face is drawn untextured and the result says why.
    // Inline: it runs for every face of the level.
    Result Apply(std::uint32_t index, WorldFace& face) const {
        if (index >= table_.size()) {
            face.objectTexture = kNoObjectTexture;
            return Result::NoObjectTexture;
        }
        face.objectTexture = index;
        return table_[index].page == kNoPage ? Result::NoPage : Result::Textured;
    }

    std::size_t ObjectTextureCount() const { return count_; }
    std::uint32_t PageCount() const { return pageCount_; }
    // The page an existing object texture names.
    std::uint32_t PageOf(std::uint32_t index) const;

    // Every object texture a face can name as faces are drawn with it, for
    // World::textures.
    const std::vector<FaceTexture>& Table() const { return table_; }

private:
    const trLevel& level_;
    std::size_t count_;               // object textures the level holds
    std::vector<FaceTexture> table_;  // the first kNameableTextures of them
    std::uint32_t pageCount_;
};

// Whole pages of the level: the 32-bit ones, or the 16-bit ones when there
// is no whole 32-bit page.
std::uint32_t LevelPageCount(const trLevel& level);

}  // namespace world
