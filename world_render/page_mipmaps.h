// Smaller copies of a texture page, for drawing its faces from afar
// without shimmer: each texel of a level stands for a 2 x 2 block of the
// level above. A block of which half or more is clear (alpha 0) is clear,
// so that alpha-tested faces keep their holes at every level; any other
// block takes the mean of its texels that are not clear, so that the
// clear ones (often black) do not darken a fence's bars.
#pragma once

#include <cstdint>
#include <vector>

namespace world_render {

// The levels below the page: 128, 64, 32 and 16 texels a side. Smaller
// ones would mix the regions of a page with their neighbours.
inline constexpr int kPageMipLevels = 4;

// `page` is 256 x 256 texels of 0xAARRGGBB, top row first; the result
// holds levels 1 to kPageMipLevels in the same form.
std::vector<std::vector<std::uint32_t>> PageMipmaps(const std::vector<std::uint32_t>& page);

}  // namespace world_render
