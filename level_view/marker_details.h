// What the details panel says of a marker: its stored fields, the raw
// words beside what is decoded, rooms as links.
#pragma once

#include <string>

#include "marker_shapes.h"

namespace level_view {

std::string MarkerDetailsHtml(const world::HiddenData& hidden, const MarkerRef& marker);

}  // namespace level_view
