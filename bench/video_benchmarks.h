// Videos: one frame of a video of the large level at 1024 x 768 (drawn,
// read back and encoded as H.264) against the picture --view makes of the
// same size (drawn, read back and written as a PNG); and the arguments of
// the whole runs whose peak memory shows a long video's memory flat.
#pragma once

#include <string>
#include <vector>

#include "level_files.h"

namespace bench_names {
inline constexpr const char* kVideoFrame = "video_frame/large";
inline constexpr const char* kViewPicture = "view_picture/large";
}  // namespace bench_names

void RegisterVideoBenchmarks(const BenchLevelFiles& files);

// A corridor with a flyby of 102.4 seconds, written at `path`.
void WriteFlybyLevel(const std::string& path);
// tr4scope's arguments for a 320 x 240 MP4 of that flyby at `fps` (1 makes
// 103 frames, 98 makes 10,036), written at `out`.
std::vector<std::string> FlybyVideoArguments(const std::string& level, const std::string& out, int fps);
