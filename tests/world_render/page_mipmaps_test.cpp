// The smaller levels of a texture page: blocks half or more clear stay
// clear, the others take the mean of their solid texels; fine patterns
// become their mean, large holes stay holes down to the smallest level.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "world_render/page_mipmaps.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kClear = 0x00000000u;

std::vector<std::uint32_t> Page(std::uint32_t fill) {
    return std::vector<std::uint32_t>(256 * 256, fill);
}

TEST(PageMipmaps, ABlockHalfClearIsClearOtherwiseTheMeanOfItsSolidTexels) {
    const struct {
        const char* what;
        std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
        std::uint32_t expected;
    } cases[] = {
        {"all solid", kRed, kBlue, kBlue, kRed, 0xFF800080u},
        {"one clear: the clear texel's colour is left out", kRed, kRed, kRed, 0x000000FFu, kRed},
        {"two clear", kRed, kClear, kClear, kRed, 0x00800000u},
        {"three clear", kClear, kBlue, kClear, kClear, 0x00000040u},
        {"all clear", kClear, kClear, kClear, kClear, kClear},
        {"alpha between", 0x80FF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xDFFF0000u},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> page = Page(kRed);
        page[0] = c.topLeft;
        page[1] = c.topRight;
        page[256] = c.bottomLeft;
        page[257] = c.bottomRight;
        const auto levels = world_render::PageMipmaps(page);
        ASSERT_EQ(levels.size(), static_cast<std::size_t>(world_render::kPageMipLevels));
        EXPECT_EQ(levels[0][0], c.expected) << c.what << ": " << std::hex << levels[0][0];
    }
}

TEST(PageMipmaps, FinePatternsBecomeTheirMeanAndLargeHolesStayToTheLast) {
    std::vector<std::uint32_t> page = Page(kRed);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // A one-texel checker on the left half; on the right, a hole of
            // 16 x 16 texels in each corner of every 32 x 32 block.
            if (x < 128) {
                page[y * 256 + x] = (x + y) % 2 == 0 ? kRed : kBlue;
            } else if ((x % 32 < 16) && (y % 32 < 16)) {
                page[y * 256 + x] = kClear;
            }
        }
    }
    const auto levels = world_render::PageMipmaps(page);
    for (int level = 1, side = 128; level <= world_render::kPageMipLevels; ++level, side /= 2) {
        const std::vector<std::uint32_t>& texels = levels[static_cast<std::size_t>(level - 1)];
        ASSERT_EQ(texels.size(), static_cast<std::size_t>(side * side)) << "level " << level;
        EXPECT_EQ(texels[0], 0xFF800080u) << "level " << level << ": the checker's mean";
        const int texelsPerHole = 16 >> level;
        if (texelsPerHole >= 1) {
            EXPECT_EQ(texels[side / 2], kClear) << "level " << level << ": a hole's corner";
            EXPECT_EQ(texels[side / 2 + texelsPerHole], kRed) << "level " << level << ": the bar beside it";
        }
    }
}

}  // namespace
