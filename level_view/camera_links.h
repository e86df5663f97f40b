// The links of the details panel that look through a camera of the level
// ("look:camera:3", "look:flyby:0:2") and play a flyby from one of its
// cameras ("play:flyby:0:2"): a marker's place in the hidden data, as
// MarkerRef holds it.
#pragma once

#include <optional>
#include <string>

#include "marker_shapes.h"

namespace level_view {

std::string LookThroughLink(const MarkerRef& marker);
std::string PlayFlybyLink(const MarkerRef& marker);

// What the details of a camera or a flyby camera offer under its fields:
// "Look through", and "Play from here" for a flyby camera; empty for
// sinks, other markers and markers the level does not hold.
std::string CameraLinksHtml(const world::HiddenData& hidden, const MarkerRef& marker);

// The marker a link names (a camera or a flyby camera; not checked
// against a level), or nothing for any other text.
std::optional<MarkerRef> LookThroughTarget(const std::string& link);
std::optional<MarkerRef> PlayFlybyTarget(const std::string& link);

}  // namespace level_view
