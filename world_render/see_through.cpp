#include "see_through.h"

#include <algorithm>

namespace {

// Whether the texel at (x, y) of `page` has alpha 0: the top bit of a
// 16-bit word, the fourth byte of a 32-bit texel.
bool ClearTexel(const PageSet& pages, std::uint32_t page, int x, int y) {
    const std::size_t size = pages.sixteenBit ? 2 : 4;
    const std::size_t texel = static_cast<std::size_t>(y) * 256 + static_cast<std::size_t>(x);
    const std::size_t at = page * pages.PageBytes() + texel * size;
    if (pages.pixels == nullptr || at + size > pages.bytes) return true;
    return pages.sixteenBit ? (pages.pixels[at + 1] & 0x80) == 0 : pages.pixels[at + 3] == 0;
}

}  // namespace

std::size_t SeeThroughRegions::Key(const WorldFace& face) {
    return static_cast<std::size_t>(face.objectTexture) * 2 + (face.cornerCount == 4 ? 1 : 0);
}

SeeThroughRegions::Answer SeeThroughRegions::Look(const WorldFace& face) const {
    int x0 = 255, x1 = 0, y0 = 255, y1 = 0;
    for (std::size_t k = 0; k < face.cornerCount && k < face.uv.size(); ++k) {
        x0 = std::min<int>(x0, face.uv[k].x);
        x1 = std::max<int>(x1, face.uv[k].x);
        y0 = std::min<int>(y0, face.uv[k].y);
        y1 = std::max<int>(y1, face.uv[k].y);
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (ClearTexel(*pages_, face.page, x, y)) return kClear;
        }
    }
    return kOpaque;
}

bool SeeThroughRegions::SeeThrough(const WorldFace& face) {
    if (face.blend != BlendMode::AlphaTest) return false;
    if (face.objectTexture == kNoObjectTexture || !pages_) return true;
    const std::size_t key = Key(face);
    if (key >= answers_.size()) answers_.resize(key + 1, kUnknown);
    if (answers_[key] == kUnknown) answers_[key] = Look(face);
    return answers_[key] == kClear;
}

bool SeeThroughRegions::Found(const WorldFace& face) const {
    if (face.blend != BlendMode::AlphaTest) return false;
    const std::size_t key = Key(face);
    return face.objectTexture == kNoObjectTexture || key >= answers_.size() || answers_[key] != kOpaque;
}
