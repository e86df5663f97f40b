#include "page_array.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int LayersFor(const PageSet& pages, int maxLayers) {
    return static_cast<int>(
        std::min<std::uint32_t>(pages.pageCount, static_cast<std::uint32_t>(std::max(maxLayers, 0))));
}

}  // namespace

void FillPageArray(const PageSet& pages, int maxLayers, GlName* texture, int* layers) {
    const int wanted = LayersFor(pages, maxLayers);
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
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 256, 256, std::max(*layers, 1), 0, kFormat, type, nullptr);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_SWIZZLE_B, GL_RED);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    const std::size_t pageBytes = pages.PageBytes();
    const std::size_t whole = pages.pixels ? pages.bytes / pageBytes : 0;
    const auto wholeLayers = static_cast<int>(std::min<std::size_t>(whole, static_cast<std::size_t>(*layers)));
    if (wholeLayers > 0)
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, 256, 256, wholeLayers, kFormat, type, pages.pixels);
    // A page the data does not hold in full: what there is, then black.
    std::vector<std::uint8_t> partial;
    for (int layer = wholeLayers; layer < *layers; ++layer) {
        partial.assign(pageBytes, 0);
        const std::size_t start = static_cast<std::size_t>(layer) * pageBytes;
        if (pages.pixels && start < pages.bytes)
            std::memcpy(partial.data(), pages.pixels + start, std::min(pageBytes, pages.bytes - start));
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, 256, 256, 1, kFormat, type, partial.data());
    }
}
