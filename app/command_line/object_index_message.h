// The message for an object index outside the level's objects, naming the
// valid range: --render and --view say it alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace command_line {

// `what` is "moveable" or "static".
std::string ObjectIndexOutOfRange(const char* what, std::int64_t index, std::size_t count);

}  // namespace command_line
