// The fixed view the object panel draws with: a white background, a
// perspective of near plane 1, far plane 3000 and a vertical field of view
// of pi/4, and the eye at (0, 0, 700) looking at the origin. The window
// sets it up at start-up and again after a device reset; every offscreen
// device is set up with it too.
#pragma once

#include "dx_device8.h"

namespace standard_view {

inline constexpr float kNearPlane = 1.0f;
inline constexpr float kFarPlane = 3000.0f;
inline constexpr float kFieldOfView = 0.785398185f;  // pi / 4 as a 32-bit float
inline constexpr float kEyeDistance = 700.0f;        // along z, from the origin
// The aspect of the main window at its designed outer size, 956 x 640, in
// whole-number division.
inline constexpr float kDesignedAspect = static_cast<float>(956 / 640);
// The object panel's size in pixels.
inline constexpr int kPanelWidth = 321;
inline constexpr int kPanelHeight = 385;

// The clear colour white.
void SetBackground(dxDevice8* device);
// The perspective above with the given aspect (width / height).
void SetProjection(dxDevice8* device, float aspect);
// The eye, then the look-at point (the view is defined once both are set).
void SetEye(dxDevice8* device);
// All three, in the order the window sets them after a reset: projection,
// background, eye.
void SetUp(dxDevice8* device, float aspect);

}  // namespace standard_view
