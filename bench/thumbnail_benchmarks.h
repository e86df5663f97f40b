// The thumbnailer as a file manager runs it: the whole tr4scope
// --thumbnail process on the large level, at the default size, timed from
// its start to its exit (against opening the level in this process).
#pragma once

#include <string>
#include <vector>

#include "level_files.h"

namespace bench_names {
inline constexpr const char* kThumbnailLarge = "thumbnail_program/large";
}  // namespace bench_names

// The arguments that make `program` write the large level's thumbnail.
std::vector<std::string> ThumbnailArguments(const BenchLevelFiles& files);

void RegisterThumbnailBenchmarks(const std::string& program, const BenchLevelFiles& files);
