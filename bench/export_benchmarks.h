// The glTF export of the whole large level as --export runs it: the file
// read into a record, the model built, the .glb written.
#pragma once

#include <string>
#include <vector>

#include "level_files.h"

namespace bench_names {
inline constexpr const char* kExportLarge = "gltf_export/large";
}  // namespace bench_names

void RegisterExportBenchmarks(const BenchLevelFiles& files);

// The memory figure's two runs of tr4scope on the large level: the whole
// export, and reading the level and building its world model alone.
std::vector<std::string> ExportArguments(const BenchLevelFiles& files);
std::vector<std::string> WorldModelArguments(const BenchLevelFiles& files);
