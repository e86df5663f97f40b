/*
 * Maps pages to array layers and packs a face texture's corner texels into record words, two
 * texels per word, each with x in the low byte and y above it.
 */
#include "texture_words.h"

namespace world_render {

std::vector<std::uint32_t> LayerOfPages(std::uint32_t pageCount, const std::vector<std::uint32_t>& layerPages) {
    std::vector<std::uint32_t> layerOf(pageCount, kNoLayer);
    for (std::size_t layer = 0; layer < layerPages.size(); ++layer) {
        // Layer indices past pageCount are dropped; a page named by two layers keeps the later
        // one.
        if (layerPages[layer] < layerOf.size()) layerOf[layerPages[layer]] = static_cast<std::uint32_t>(layer);
    }
    return layerOf;
}

TextureWords WordsOf(const world::FaceTexture& texture, const std::vector<std::uint32_t>& layerOf) {
    const auto texel = [&](int k) { return std::uint32_t{texture.uv[k].x} | std::uint32_t{texture.uv[k].y} << 8; };
    TextureWords words;
    words.texels01 = texel(0) | texel(1) << 16;
    words.texels23[0] = texel(2) | texel(3) << 16;
    // The triangle form repeats corner 2 in place of corner 3.
    words.texels23[1] = texel(2) | texel(2) << 16;
    words.layer = texture.page < layerOf.size() ? layerOf[texture.page] : kNoLayer;
    return words;
}

}  // namespace world_render
