/*
 * Builds each smaller level of a 256 x 256 page from the level above it, reducing each 2 x 2 block
 * to one texel, down to kPageMipLevels. A mostly clear block becomes fully clear, and otherwise
 * only the solid texels are averaged, so clear texels lend no colour.
 */
#include "page_mipmaps.h"

#include <array>
#include <cassert>

namespace world_render {

namespace {

std::uint32_t Channel(std::uint32_t texel, int shift) {
    return (texel >> shift) & 0xFFu;
}

// The mean of four texels, channel by channel, rounded: bytes 0 and 2,
// then 1 and 3, summed side by side in 16-bit lanes that cannot spill.
std::uint32_t Mean(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    constexpr std::uint32_t kLanes = 0x00FF00FFu, kHalf = 0x00020002u;
    // A lane sums at most 4 x 255 + 2 = 1022, so it never carries into the next lane. Adding 2
    // before the shift by 2 rounds the mean.
    const std::uint32_t even = (a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes) + kHalf;
    const std::uint32_t odd =
        ((a >> 8) & kLanes) + ((b >> 8) & kLanes) + ((c >> 8) & kLanes) + ((d >> 8) & kLanes) + kHalf;
    return ((even >> 2) & kLanes) | ((odd >> 2) & kLanes) << 8;
}

std::uint32_t Block(const std::array<std::uint32_t, 4>& texels) {
    // Most blocks have no clear texel: the plain mean, without a branch a channel.
    constexpr std::uint32_t kSolid = 0x01000000u;
    // A texel at or above 0x01000000 has a nonzero alpha byte.
    if (texels[0] >= kSolid && texels[1] >= kSolid && texels[2] >= kSolid && texels[3] >= kSolid)
        return Mean(texels[0], texels[1], texels[2], texels[3]);
    int clear = 0;
    for (std::uint32_t texel : texels) clear += Channel(texel, 24) == 0 ? 1 : 0;
    // Two or more clear texels of the four make the block clear.
    const bool blockClear = clear * 2 >= 4;
    std::uint32_t result = 0;
    for (int shift : {0, 8, 16, 24}) {
        std::uint32_t sum = 0, count = 0;
        for (std::uint32_t texel : texels) {
            if (!blockClear && Channel(texel, 24) == 0) continue;
            sum += Channel(texel, shift);
            ++count;
        }
        // count is never zero, since a block that is not clear counts three or four texels.
        // Example: alphas 0, 255, 255, 255 give (765 + 1) / 3 = 255.
        const std::uint32_t mean = (sum + count / 2) / count;
        result |= (shift == 24 && blockClear ? 0u : mean) << shift;
    }
    return result;
}

}  // namespace

std::vector<std::vector<std::uint32_t>> PageMipmaps(const std::vector<std::uint32_t>& page) {
    assert(page.size() == 256u * 256u);
    std::vector<std::vector<std::uint32_t>> levels;
    const std::vector<std::uint32_t>* above = &page;
    for (int level = 1, side = 128; level <= kPageMipLevels; ++level, side /= 2) {
        std::vector<std::uint32_t> texels(static_cast<std::size_t>(side) * side);
        const std::size_t aboveSide = static_cast<std::size_t>(side) * 2;
        for (std::size_t y = 0; y < static_cast<std::size_t>(side); ++y) {
            for (std::size_t x = 0; x < static_cast<std::size_t>(side); ++x) {
                // Example: at side 128, texel (3, 1) reads (6, 2) of the 256-wide level above, at
                // 2 * 1 * 256 + 6 = 518.
                const std::size_t at = 2 * y * aboveSide + 2 * x;
                texels[y * side + x] =
                    Block({(*above)[at], (*above)[at + 1], (*above)[at + aboveSide], (*above)[at + aboveSide + 1]});
            }
        }
        levels.push_back(std::move(texels));
        // Set after push_back, which may move the levels to new storage.
        above = &levels.back();
    }
    return levels;
}

}  // namespace world_render
