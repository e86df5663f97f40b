/*
 * Turns one page of a PageSet into 0xAARRGGBB pixels and tells whether one texel is clear, both
 * through PageSet::Page, which gives the page's first byte and how many of its bytes are held. A
 * page the set does not hold leaves PagePixels all zero (clear black) and makes every texel clear
 * in TexelClear.
 */
#include "page_pixels.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstddef>

namespace world {

namespace {

// 5 bits to 8, so that 31 is 255.
std::uint32_t Widen(std::uint32_t five) {
    // Shifting left by 3 puts the five bits at the top, and the top two bits repeated below fill
    // the low three: 0 stays 0, 31 gives 248 | 7 = 255, 16 gives 128 | 4 = 132.
    return (five << 3) | (five >> 2);
}

}  // namespace

std::vector<std::uint32_t> PagePixels(const PageSet& pages, std::uint32_t page) {
    constexpr std::size_t kTexels = std::size_t{kPageSide} * kPageSide;
    std::vector<std::uint32_t> pixels(kTexels, 0);
    const std::size_t texelBytes = pages.sixteenBit ? 2 : 4;
    std::size_t heldBytes = 0;
    const std::uint8_t* texel = pages.Page(page, &heldBytes);
    if (texel == nullptr) return pixels;
    // Only whole texels of a page cut short are converted. For example, 1001 held bytes of a
    // 16-bit page give 500 texels, and the rest stay zero.
    const std::size_t held = std::min(kTexels, heldBytes / texelBytes);
    if (pages.sixteenBit) {
        for (std::size_t i = 0; i < held; ++i, texel += texelBytes) {
            const std::uint32_t word = std::uint32_t{texel[0]} | std::uint32_t{texel[1]} << 8;
            // Bit 15 alone decides alpha: set is 255, clear is 0, with no levels between.
            const std::uint32_t alpha = (word & 0x8000u) != 0 ? 0xFFu : 0;
            pixels[i] =
                alpha << 24 | Widen((word >> 10) & 31u) << 16 | Widen((word >> 5) & 31u) << 8 | Widen(word & 31u);
        }
    } else if constexpr (std::endian::native == std::endian::little) {
        // Bytes B, G, R, A are the word 0xAARRGGBB already: copied whole,
        // not a texel at a time (the pages are read cold, once).
        std::memcpy(pixels.data(), texel, held * texelBytes);
    } else {
        // The bytes are assembled one by one so that the value matches what the little-endian copy
        // gives.
        for (std::size_t i = 0; i < held; ++i, texel += texelBytes) {
            pixels[i] =
                std::uint32_t{texel[3]} << 24 | std::uint32_t{texel[2]} << 16 | std::uint32_t{texel[1]} << 8 | texel[0];
        }
    }
    return pixels;
}

bool TexelClear(const PageSet& pages, std::uint32_t page, std::uint8_t x, std::uint8_t y) {
    const std::size_t texelBytes = pages.sixteenBit ? 2 : 4;
    // Byte offset of texel (x, y), rows first: (3, 2) in a 32-bit page is (2 * 256 + 3) * 4 =
    // 2060.
    const std::size_t at = (std::size_t{y} * kPageSide + x) * texelBytes;
    std::size_t heldBytes = 0;
    const std::uint8_t* texels = pages.Page(page, &heldBytes);
    if (texels == nullptr || at + texelBytes > heldBytes) return true;
    // A 16-bit texel's alpha is the top bit of its high byte, and a 32-bit texel's alpha is its A
    // byte.
    return pages.sixteenBit ? (texels[at + 1] & 0x80u) == 0 : texels[at + 3] == 0;
}

}  // namespace world
