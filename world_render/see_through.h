// Which alpha-tested faces really let something through: those whose
// region of their page holds a texel of alpha 0. The others are laid out
// with the opaque faces, so that no pixel of theirs takes the per-pixel
// test that keeps a driver from testing depth before shading.
#pragma once

#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "page_set.h"
#include "world/world.h"

class SeeThroughRegions {
public:
    // Looks at the pages' texels, which must stay while it is asked. Texels
    // the pages do not hold count as clear, as the page array leaves them.
    explicit SeeThroughRegions(const PageSet& pages);

    // Whether the face, drawn with `texture` (its TextureOf), is
    // alpha-tested and its region holds a clear texel. Several threads may
    // ask at once. A region is looked at about once per object texture and
    // corner count, and only in the rows of its page that hold a clear
    // texel at all.
    bool SeeThrough(const WorldFace& face, const FaceTexture& texture);

private:
    enum Answer : std::uint8_t { kUnknown, kClear, kOpaque };
    using ClearRows = std::bitset<256>;

    bool Look(const WorldFace& face, const FaceTexture& texture);
    const ClearRows& RowsOf(std::uint32_t page);

    PageSet pages_;
    // By object texture and corner count; a face's texture word names at
    // most 65536 object textures. Threads that race store the same answer.
    std::unique_ptr<std::atomic<std::uint8_t>[]> answers_;
    std::unique_ptr<std::once_flag[]> rowsFound_;  // by page
    std::vector<ClearRows> clearRows_;             // by page
};
