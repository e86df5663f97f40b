// Which alpha-tested faces really let something through: those whose
// region of their page holds a texel of alpha 0. The others are laid out
// with the opaque faces, so that no pixel of theirs takes the per-pixel
// test that keeps a driver from testing depth before shading.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "page_set.h"
#include "world/world.h"

class SeeThroughRegions {
public:
    // Looks at the pages' texels, which must stay until Seal. Texels the
    // pages do not hold count as clear, as the page array leaves them.
    explicit SeeThroughRegions(const PageSet& pages) : pages_(pages) {}

    // Whether the face is alpha-tested and its region holds a clear texel;
    // a region is looked at once per object texture and corner count.
    bool SeeThrough(const WorldFace& face);
    // Lets go of the pages; from then on only faces asked about before
    // are answered as found (any other alpha-tested face: true).
    void Seal() { pages_.reset(); }
    bool Found(const WorldFace& face) const;

private:
    enum Answer : std::uint8_t { kUnknown, kClear, kOpaque };
    static std::size_t Key(const WorldFace& face);
    Answer Look(const WorldFace& face) const;

    std::optional<PageSet> pages_;
    std::vector<Answer> answers_;  // by Key
};
