// A picture drawn at twice the size it is wanted, brought down to it: each
// pixel the blend of the four it covers, so that edges, against the
// transparent background too, come out smooth.
#pragma once

#include <cstdint>
#include <vector>

namespace thumbnail {

// `pixels` are 0xAARRGGBB, top row first, `width` x `height` of them (both
// even). Colour is averaged by alpha, so the background's colour does not
// darken the edges; alpha is the average coverage.
std::vector<std::uint32_t> HalvedPicture(const std::vector<std::uint32_t>& pixels, int width, int height);

// Whether any pixel has alpha above 0.
bool ShowsAnything(const std::vector<std::uint32_t>& pixels);

}  // namespace thumbnail
