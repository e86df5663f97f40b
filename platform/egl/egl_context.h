// The process-wide EGL display on Mesa's surfaceless platform, and desktop
// GL compatibility contexts on it (no window system needed).
#pragma once

#include <epoxy/egl.h>

// Null display when EGL or the surfaceless platform is missing.
EGLDisplay SurfacelessDisplay();

// A desktop GL compatibility context without a config or surface; null on
// failure.
EGLContext CreateSurfacelessContext(EGLDisplay display);
