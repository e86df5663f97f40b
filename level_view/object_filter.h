// The filter of the object list: what a typed text keeps.
#pragma once

#include <string>

namespace level_view {

// Whether `row` holds every word of `filter` (split at spaces), letters
// compared without case; an empty filter keeps every row.
bool MatchesFilter(const std::string& row, const std::string& filter);

}  // namespace level_view
