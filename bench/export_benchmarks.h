// The glTF export of the whole large level as --export runs it: the file
// read into a record, the model built, the .glb written.
#pragma once

#include "level_files.h"

namespace bench_names {
inline constexpr const char* kExportLarge = "gltf_export/large";
}  // namespace bench_names

void RegisterExportBenchmarks(const BenchLevelFiles& files);
