// The materials of an export, one per page, blend mode and sidedness, made
// as faces ask for them, and the pages they use as PNG images: in the
// buffer (a .glb), or files beside the model (a .gltf). Every material is
// unlit (KHR_materials_unlit): the level's light is baked into it.
#pragma once

#include <tiny_gltf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "gltf_buffer.h"
#include "page_pngs.h"
#include "world/world.h"

namespace gltf_export {

class GltfMaterials {
public:
    // `imageStem` empty: images in the buffer; otherwise each page's image
    // is the file "<imageStem>_page_NNN.png" beside the model, its PNG
    // bytes held in the image until it is written.
    // `pngs` encodes the pages.
    GltfMaterials(tinygltf::Model& model, GltfBuffer& buffer, PagePngs& pngs, std::string imageStem);

    // The material of faces drawn with `texture`.
    int MaterialOf(const world::FaceTexture& texture, bool doubleSided);
    // Puts the pages the materials use, as PNGs, in the model once every
    // material is made; false with the reason in `error` when a page cannot
    // be encoded.
    bool EncodePages(std::string* error);

private:
    int TextureOf(std::uint16_t page);

    tinygltf::Model& model_;
    GltfBuffer& buffer_;
    PagePngs& pngs_;
    std::string imageStem_;
    int sampler_ = -1;
    std::map<std::uint16_t, int> textures_;
    std::map<std::tuple<std::uint16_t, int, bool>, int> materials_;
    struct PendingPage {
        std::uint16_t page;
        int image;
    };
    std::vector<PendingPage> pending_;
};

inline constexpr const char* kUnlitExtension = "KHR_materials_unlit";

}  // namespace gltf_export
