// A face texture as the words of a face record (buffer_records.h) that
// name its texels and its layer, made once for all the faces that use it.
#pragma once

#include <cstdint>
#include <vector>

#include "buffer_records.h"
#include "world/world.h"

namespace world_render {

// The texels of corners 0 and 1; of corners 2 and 3 for a rectangle and
// for a triangle (whose fourth corner repeats its third); the layer.
struct TextureWords {
    std::uint32_t texels01 = 0, texels23[2] = {0, 0}, layer = kNoLayer;
};

// The layer of each page below `pageCount` in an array of `layerPages`
// (the page of each layer); kNoLayer for a page no layer holds.
std::vector<std::uint32_t> LayerOfPages(std::uint32_t pageCount, const std::vector<std::uint32_t>& layerPages);

TextureWords WordsOf(const world::FaceTexture& texture, const std::vector<std::uint32_t>& layerOf);

}  // namespace world_render
