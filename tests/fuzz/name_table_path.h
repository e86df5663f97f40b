// A table of object type names put through its reader: every name read is
// within its bounds, the warnings are bounded, and the names written back
// as a table read back the same with no warning. Run by the fuzz target on
// every input beside the level's load path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace load_path {

// The number of names read; nothing when the bytes are refused as a table.
// Stops the process when a name breaks a bound or does not read back.
std::optional<std::size_t> RunNameTablePath(const std::uint8_t* data, std::size_t size);

}  // namespace load_path
