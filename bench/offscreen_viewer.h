// The viewer's offscreen device at the benchmarks' picture size, and the
// Open Source path without the dialog and the notice.
#pragma once

#include <memory>

#include "objects/loaded_level.h"
#include "render/offscreen_device.h"

inline constexpr int kBenchWidth = 640, kBenchHeight = 480;

// Null when no offscreen GL device can be made here.
std::unique_ptr<OffscreenDevice> CreateBenchDevice();

// Reading the file to the last object built. False when the file cannot be
// opened.
bool OpenLevel(const char* path, OffscreenDevice* viewer, LoadedLevel* out);
