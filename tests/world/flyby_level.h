// A straight corridor, 2048 wide (x 0..2048), 8192 long (z 0..8192) and
// 1024 high, with flyby sequence 0: three cameras along its middle, each
// looking kLookAhead further along it, all at one speed. Shared by the
// flyby path's tests and the video tests (which draw it).
#pragma once

#include <cstdint>
#include <vector>

#include "hidden_records.h"
#include "level_records.h"

namespace flyby_level {

inline constexpr std::int32_t kWidth = 2048, kLength = 8192, kHeight = 1024;
inline constexpr std::int32_t kEyeX = 1024, kEyeY = -512;
inline constexpr std::int32_t kFirstZ = 1024, kSpacing = 3072;  // cameras at z 1024, 4096, 7168
inline constexpr std::int32_t kLookAhead = 1024;

// The three cameras, stored last first, at `speed`.
std::vector<level_writer::FlybyCameraRecord> CorridorCameras(std::uint16_t speed);

// The corridor's floor alone, and the flyby.
level_writer::Level Description(std::uint16_t speed);

}  // namespace flyby_level
