// Videos: one frame of a video of the large level at 1024 x 768 (drawn,
// read back and encoded as H.264) against the picture --view makes of the
// same size (drawn, read back and written as a PNG).
#pragma once

#include "level_files.h"

namespace bench_names {
inline constexpr const char* kVideoFrame = "video_frame/large";
inline constexpr const char* kViewPicture = "view_picture/large";
}  // namespace bench_names

void RegisterVideoBenchmarks(const BenchLevelFiles& files);
