// The filter typed above the level view's lists: 10,000 item rows
// filtered once for each of a few typed texts, as the window does on
// every keystroke.
#pragma once

#include <cstddef>

namespace bench_names {
inline constexpr const char* kListFilter = "list filter/10000 items";
}  // namespace bench_names

inline constexpr std::size_t kFilteredItems = 10000;
// Texts one iteration filters the rows with.
std::size_t FilterTextsPerIteration();

void RegisterListFilterBenchmarks();
