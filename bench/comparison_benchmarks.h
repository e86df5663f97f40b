// Two versions of the large level compared (both opened as documents,
// then compared), the large level written as text, and --info over 50
// copies of the quarter level as a whole program, on every core the
// machine has and on one.
#pragma once

#include <string>

#include "level_files.h"

namespace bench_names {
inline constexpr const char* kDocumentOpenLarge = "document_open/large";
inline constexpr const char* kCompareLarge = "compare/large_with_changed_copy";
inline constexpr const char* kTextLarge = "text/large";
inline constexpr const char* kInfoManyAllCores = "info_program/50_quarter_all_cores";
inline constexpr const char* kInfoManyOneCore = "info_program/50_quarter_one_core";
}  // namespace bench_names

void RegisterComparisonBenchmarks(const std::string& program, const BenchLevelFiles& files);
