// A texture page as a PNG made for speed: each row filtered as the
// difference from the pixel before (PNG's Sub), deflated by libdeflate at
// its fastest level (a few times faster than the library PNG writer's
// usual compression, for a little more size): an export of a level
// encodes dozens of pages while its meshes are made.
#pragma once

#include <cstdint>
#include <vector>

namespace gltf_export {

// `pixels` are 0xAARRGGBB, `side` x `side`, top row first; the PNG holds
// them as 8-bit RGBA. Empty when `pixels` does not hold side x side.
std::vector<std::uint8_t> EncodePagePng(const std::vector<std::uint32_t>& pixels, int side);

}  // namespace gltf_export
