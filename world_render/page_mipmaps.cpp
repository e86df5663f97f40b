#include "page_mipmaps.h"

#include <array>
#include <cassert>

namespace world_render {

namespace {

std::uint32_t Channel(std::uint32_t texel, int shift) {
    return (texel >> shift) & 0xFFu;
}

std::uint32_t Block(const std::array<std::uint32_t, 4>& texels) {
    int clear = 0;
    for (std::uint32_t texel : texels) clear += Channel(texel, 24) == 0 ? 1 : 0;
    const bool blockClear = clear * 2 >= 4;
    std::uint32_t result = 0;
    for (int shift : {0, 8, 16, 24}) {
        std::uint32_t sum = 0, count = 0;
        for (std::uint32_t texel : texels) {
            if (!blockClear && Channel(texel, 24) == 0) continue;
            sum += Channel(texel, shift);
            ++count;
        }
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
                const std::size_t at = 2 * y * aboveSide + 2 * x;
                texels[y * side + x] =
                    Block({(*above)[at], (*above)[at + 1], (*above)[at + aboveSide], (*above)[at + aboveSide + 1]});
            }
        }
        levels.push_back(std::move(texels));
        above = &levels.back();
    }
    return levels;
}

}  // namespace world_render
