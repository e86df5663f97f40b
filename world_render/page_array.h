// The level's texture pages as one GL texture array, a layer a page, with
// nearest filtering and smaller levels for faces seen from afar
// (page_mipmaps.h). Made in the current context.
#pragma once

#include <cstdint>
#include <vector>

#include "gl_name.h"
#include "world/page_set.h"

namespace world_render {

// Puts page layerPages[k] of `pages` into layer k of `texture`, and sets
// `*layers` to their count (at least one layer is allocated, so the array
// is complete even for a level without pages). An array made here before
// with `*layers` layers is written over when the pages need as many,
// without new storage; otherwise (or when `texture` is empty) a new array
// replaces it.
void FillPageArray(const world::PageSet& pages, const std::vector<std::uint32_t>& layerPages, GlName* texture,
                   int* layers);

// Writes the smaller levels of each layer of an array FillPageArray made
// for the same pages (it calls this itself).
void FillPageMipmaps(const world::PageSet& pages, const std::vector<std::uint32_t>& layerPages, const GlName& texture);

}  // namespace world_render
