// Open to ready (the Open Source path without dialog and notice) and its
// floors, zlib's uncompress and libdeflate's whole-buffer inflation of the
// same four chunks on one thread, for both levels; the opening of the large
// level followed by a large trailing block; and the decodes of the large
// level's world and of its hidden data (squares, floor data, cameras, ...)
// once it is open.
#pragma once

#include "level_files.h"
#include "offscreen_viewer.h"

namespace bench_names {
inline constexpr const char* kOpenLarge = "open_to_ready/large";
inline constexpr const char* kOpenQuarter = "open_to_ready/quarter";
inline constexpr const char* kZlibLarge = "zlib_floor/large";
inline constexpr const char* kZlibQuarter = "zlib_floor/quarter";
inline constexpr const char* kWorldDecodeLarge = "world_decode/large";
inline constexpr const char* kHiddenDataDecodeLarge = "hidden_data_decode/large";
inline constexpr const char* kLibdeflateLarge = "libdeflate_floor/large";
inline constexpr const char* kLibdeflateQuarter = "libdeflate_floor/quarter";
inline constexpr const char* kOpenLargeTrailing = "open_to_ready/large_trailing";
}  // namespace bench_names

void RegisterOpenBenchmarks(const BenchLevelFiles& files, OffscreenDevice* viewer);
