// The --camera value "rotY,rotX,zoom,panX,panY": five numbers that become
// the whole-number camera values the frame draws with.
#pragma once

#include <optional>
#include <string>

#include "objects/selected_object_frame.h"

namespace command_line {

// Each number is taken as a 32-bit float, as the window's camera record
// holds it, and truncated toward zero as the window truncates it (a float
// that rounded past the 32-bit range stops at its end). Empty when the text
// is not five finite numbers separated by commas, or a number lies outside
// the signed 32-bit range; `error` then says why.
std::optional<CameraValues> ParseCameraArgument(const std::string& text, std::string* error);

}  // namespace command_line
