// The level view orbiting the large level: each frame the camera turns a
// step about it and the frame is drawn at the detail the window's pacing
// chooses from the frames before (level_view/frame_pacing.h), then scaled
// to the window's 1280 x 720 as the window shows it. The figures are the
// frames a second and the share of frames at each detail. Beside it, the
// copy of a finished frame to the window's size that every frame shown
// costs: at full size, and scaled up from a quarter of the pixels.
#pragma once

#include "level_files.h"
#include "offscreen_viewer.h"

namespace bench_names {
inline constexpr const char* kLevelViewOrbit = "level_view_orbit/large";
inline constexpr const char* kLevelViewCopy = "level_view_copy/1280x720";
inline constexpr const char* kLevelViewScaledCopy = "level_view_scaled_copy/1280x720";
}  // namespace bench_names

void RegisterOrbitBenchmarks(const BenchLevelFiles& files, OffscreenDevice* viewer);
