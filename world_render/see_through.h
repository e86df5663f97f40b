// Which alpha-tested faces really let something through: those whose
// region of their page holds a texel of alpha 0. The others are laid out
// with the opaque faces, so that no pixel of theirs takes the per-pixel
// test that keeps a driver from testing depth before shading.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/page_set.h"
#include "world/world.h"

namespace world_render {

class SeeThroughRegions {
public:
    // Looks at the pages' texels, which must stay while it is asked. Texels
    // the pages do not hold count as clear, as the page array leaves them.
    explicit SeeThroughRegions(const world::PageSet& pages) : pages_(pages), clearTexels_(pages.pageCount) {}

    // Looks at the given pages (indices past the pages are ignored), on all
    // cores; each page once.
    void LookAt(const std::vector<std::uint32_t>& pages);

    // Whether the region a face of `cornerCount` corners takes of the
    // texture's page (the box around its first corners) holds a clear
    // texel: a few word operations a row of the region, once its page has
    // been looked at (it is looked at here if not).
    bool RegionHasClearTexel(const world::FaceTexture& texture, int cornerCount);

private:
    // A bit a texel of a row of 256, set where its alpha is 0.
    using RowBits = std::array<std::uint64_t, 4>;

    void Look(std::uint32_t page);

    world::PageSet pages_;
    std::vector<std::vector<RowBits>> clearTexels_;  // by page: its 256 rows, or empty before it is looked at
};

}  // namespace world_render
