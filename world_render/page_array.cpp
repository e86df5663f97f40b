#include "page_array.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/parallel_batches.h"
#include "page_mipmaps.h"
#include "world/page_pixels.h"

namespace world_render {

void FillPageArray(const world::PageSet& pages, const std::vector<std::uint32_t>& layerPages, GlName* texture,
                   int* layers) {
    const int wanted = static_cast<int>(layerPages.size());
    const bool reuse = *texture && *layers == wanted;
    if (!reuse) *texture = MakeGlName(GlKind::Texture);
    *layers = wanted;
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture->get());
    // 32-bit pixels are bytes B, G, R, A; 16-bit ones words A1 R5 G5 B5.
    // Both go in as they stand, as if red and blue were the other way
    // round, and the texture swaps them back when sampled: drivers store
    // RGBA8 in that order and then copy the pages without converting them.
    const GLenum type = pages.sixteenBit ? GL_UNSIGNED_SHORT_1_5_5_5_REV : GL_UNSIGNED_BYTE;
    constexpr GLenum kFormat = GL_RGBA;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!reuse) {
        for (int level = 0, side = 256; level <= kPageMipLevels; ++level, side /= 2)
            glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, side, side, std::max(*layers, 1), 0, kFormat, type,
                         nullptr);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_SWIZZLE_B, GL_RED);
        // Each pixel takes the nearest texel of the level nearest its
        // size: no shimmer from afar, and alpha-tested holes stay whole
        // (no texel blends clear with solid).
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, kPageMipLevels);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    const std::size_t pageBytes = pages.PageBytes();
    std::vector<std::uint8_t> partial;
    for (int layer = 0; layer < *layers; ++layer) {
        std::size_t heldBytes = 0;
        const std::uint8_t* pixels = pages.Page(layerPages[static_cast<std::size_t>(layer)], &heldBytes);
        if (heldBytes < pageBytes) {
            // A page the data does not hold in full: what there is, then black.
            partial.assign(pageBytes, 0);
            if (pixels != nullptr) std::memcpy(partial.data(), pixels, heldBytes);
            pixels = partial.data();
        }
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, 256, 256, 1, kFormat, type, pixels);
    }
    FillPageMipmaps(pages, layerPages, *texture);
}

void FillPageMipmaps(const world::PageSet& pages, const std::vector<std::uint32_t>& layerPages, const GlName& texture) {
    // Made on every core a group of layers at a time (GL is fed from this
    // thread alone), so that a few hundred pages never wait on one core
    // nor hold all their levels at once.
    constexpr std::size_t kLayersAtOnce = 32;
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::vector<std::vector<std::uint32_t>>> smaller(std::min(kLayersAtOnce, layerPages.size()));
    for (std::size_t first = 0; first < layerPages.size(); first += kLayersAtOnce) {
        const std::size_t count = std::min(kLayersAtOnce, layerPages.size() - first);
        RunInBatches(count, 1, [&](std::size_t begin, std::size_t end, std::size_t) {
            for (std::size_t k = begin; k < end; ++k)
                smaller[k] = PageMipmaps(world::PagePixels(pages, layerPages[first + k]));
        });
        for (std::size_t k = 0; k < count; ++k) {
            // 0xAARRGGBB words are bytes B, G, R, A, as 32-bit pages are.
            for (int level = 1, side = 128; level <= kPageMipLevels; ++level, side /= 2)
                glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, static_cast<GLint>(first + k), side, side, 1, GL_RGBA,
                                GL_UNSIGNED_BYTE, smaller[k][static_cast<std::size_t>(level - 1)].data());
        }
    }
}

}  // namespace world_render
