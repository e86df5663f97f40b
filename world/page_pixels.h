// A texture page as plain pixels, for whatever shows or writes pages
// outside the GL texture array (exports, the page browser).
#pragma once

#include <cstdint>
#include <vector>

#include "page_set.h"

namespace world {

inline constexpr int kPageSide = 256;

// Page `page` of the set as 0xAARRGGBB pixels, 256 x 256, top row first:
// 32-bit texels (bytes B, G, R, A) as they are; 16-bit ones (alpha in the
// top bit, then 5 bits each of red, green and blue) widened to 8 bits a
// channel. Texels past the bytes the set holds are clear black.
std::vector<std::uint32_t> PagePixels(const PageSet& pages, std::uint32_t page);

// Whether texel (x, y) of page `page` is clear (alpha 0), as the view's
// alpha test sees it; texels past the bytes the set holds are clear.
bool TexelClear(const PageSet& pages, std::uint32_t page, std::uint8_t x, std::uint8_t y);

}  // namespace world
