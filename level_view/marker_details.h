// What the details panel says of a marker: its stored fields, the raw
// words beside what is decoded, rooms as links.
#pragma once

#include <string>

#include "marker_shapes.h"
#include "world/object_type_names.h"

namespace level_view {

// An AI object's type is named by `names`, as an item's is.
std::string MarkerDetailsHtml(const world::HiddenData& hidden, const MarkerRef& marker,
                              const world::ObjectTypeNames& names = world::ObjectTypeNames::BuiltIn());

}  // namespace level_view
