// The recent levels' file put through its reader: every path read is one
// the view would keep, within the bounds, and the paths written back read
// back the same. Run by the fuzz target on every input beside the level's
// load path.
#pragma once

#include <cstddef>
#include <cstdint>

namespace load_path {

// The number of paths read. Stops the process when a path breaks a bound
// or the list does not read back.
std::size_t RunRecentLevelsPath(const std::uint8_t* data, std::size_t size);

}  // namespace load_path
