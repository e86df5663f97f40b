// A render target without a window: an EGL surfaceless context on Mesa
// drawing into a framebuffer object of a fixed size. Used by the headless
// renderer and the tests; needs no X server.
#pragma once

#include <memory>

#include "d3d8.h"

// Null when EGL cannot give a context. A target of no area can be made;
// it cannot present. Release the device on a target before the target.
std::unique_ptr<RenderTarget> CreateOffscreenTarget(int width, int height);
