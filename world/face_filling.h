// Filling a world face from its stored record: N corners, then a texture
// word. Rooms and meshes store faces alike but for the texture word (a
// room's top bit makes the face double-sided) and for the words their
// problems are reported in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "face_textures.h"
#include "records/record_types.h"
#include "world.h"
#include "world_problems.h"

namespace world {

// The kinds a face's problems are reported as.
struct FaceProblemKinds {
    std::string_view vertexMissing, textureMissing, pageMissing;
};

// How the texture word is read.
enum class TextureWord { Room, Mesh };

class FaceFiller {
public:
    // `owner` names the room or mesh ("room 3", "mesh 12") in reports.
    FaceFiller(std::string owner, std::size_t vertexCount, TextureWord word, const FaceTextures& textures,
               const FaceProblemKinds& kinds, WorldProblems& problems)
        : owner_(std::move(owner)),
          vertexCount_(vertexCount),
          word_(word),
          textures_(textures),
          kinds_(kinds),
          problems_(problems) {}

    // Fills `face` from `stored`, face `index` of its shape.
    // False (reported) when a corner names no vertex: the face is left
    // out, having written only its corner count and corners, which the
    // next face writes again. Inline: it runs for every face of the level.
    template <std::size_t N>
    bool Fill(const records::Face<N>& stored, std::size_t index, WorldFace& face) const {
        const auto where = [&] { return owner_ + (N == 4 ? ", rectangle " : ", triangle ") + std::to_string(index); };
        face.cornerCount = static_cast<std::uint8_t>(N);
        for (std::size_t k = 0; k < N; ++k) {
            const std::uint16_t corner = stored.corners[k];
            if (corner >= vertexCount_) {
                problems_.Report(kinds_.vertexMissing, [&] {
                    return where() + ": vertex " + std::to_string(corner) + " of " + std::to_string(vertexCount_);
                });
                return false;
            }
            face.corners[k] = corner;
        }
        if (N == 3) face.corners[3] = face.corners[2];
        const std::uint16_t texture = stored.texture;
        // A room's top bit makes the face double-sided; a mesh's whole word
        // is the index, as the object panel uses it.
        face.doubleSided = word_ == TextureWord::Room && (texture & 0x8000u) != 0;
        const std::uint32_t objectTexture = word_ == TextureWord::Room ? texture & 0x7FFFu : texture;
        switch (textures_.Apply(objectTexture, face)) {
            case FaceTextures::Result::Textured:
                break;
            case FaceTextures::Result::NoObjectTexture:
                problems_.Report(kinds_.textureMissing, [&] {
                    return where() + ": texture " + std::to_string(objectTexture) + " of " +
                           std::to_string(textures_.ObjectTextureCount());
                });
                break;
            case FaceTextures::Result::NoPage:
                problems_.Report(kinds_.pageMissing, [&] {
                    return where() + ": page " + std::to_string(textures_.PageOf(objectTexture)) + " of " +
                           std::to_string(textures_.PageCount());
                });
                break;
        }
        return true;
    }

private:
    std::string owner_;
    std::size_t vertexCount_;
    TextureWord word_;
    const FaceTextures& textures_;
    const FaceProblemKinds& kinds_;
    WorldProblems& problems_;
};

}  // namespace world
