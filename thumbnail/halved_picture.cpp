/*
 * Halves a picture by averaging each 2x2 block with colour weighted by alpha, and reports whether
 * a picture has any visible pixel.
 */
#include "halved_picture.h"

#include <algorithm>

namespace thumbnail {

std::vector<std::uint32_t> HalvedPicture(const std::vector<std::uint32_t>& pixels, int width, int height) {
    const int halfWidth = width / 2, halfHeight = height / 2;
    // Halves round down, so an odd width or height drops its last column or row.
    std::vector<std::uint32_t> halved(static_cast<std::size_t>(halfWidth) * static_cast<std::size_t>(halfHeight));
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x) {
            std::uint32_t alpha = 0, red = 0, green = 0, blue = 0;
            // k covers the block in the order top-left, top-right, bottom-left, bottom-right.
            for (int k = 0; k < 4; ++k) {
                const std::size_t at = static_cast<std::size_t>(2 * y + k / 2) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(2 * x + k % 2);
                const std::uint32_t pixel = pixels[at];
                const std::uint32_t a = pixel >> 24;
                alpha += a;
                // The sums fit in 32 bits: four times 255 * 255 is about 260,000.
                red += a * (pixel >> 16 & 0xFF);
                green += a * (pixel >> 8 & 0xFF);
                blue += a * (pixel & 0xFF);
            }
            std::uint32_t out = 0;
            // A fully transparent block stays 0, which also avoids dividing by zero.
            if (alpha > 0) {
                const auto channel = [&](std::uint32_t weighted) {
                    // Rounds the alpha-weighted mean to the nearest value. For example, one opaque
                    // red pixel among three transparent ones gives red 255 and alpha (255 + 2) / 4
                    // = 64.
                    return std::min<std::uint32_t>((weighted + alpha / 2) / alpha, 255);
                };
                out = (alpha + 2) / 4 << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
            }
            halved[static_cast<std::size_t>(y) * static_cast<std::size_t>(halfWidth) + static_cast<std::size_t>(x)] =
                out;
        }
    }
    return halved;
}

bool ShowsAnything(const std::vector<std::uint32_t>& pixels) {
    return std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t pixel) { return pixel >> 24 != 0; });
}

}  // namespace thumbnail
