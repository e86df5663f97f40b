// A route file put through everything that reads one: the reader, the text
// written from what it read (which must read back the same route), the
// waypoints resolved against a level of items, statics and triggers, and
// the lengths along them. Run by the fuzz target on every input beside the
// level's load path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace load_path {

// The number of waypoints read; nothing when the bytes hold no route.
// Stops the process when a route read back differs or a length is not finite.
std::optional<std::size_t> RunRoutePath(const std::uint8_t* data, std::size_t size);

}  // namespace load_path
