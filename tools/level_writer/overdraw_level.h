// A level that is cheap to store and costly to draw in the level view: each
// of its rooms has four vertices and 32,767 double-sided rectangles over
// them, one large square that fills the picture from the starting camera.
// One room is a file of about 4.5 KB; drawn in full, a software renderer
// fills the picture 32,767 times for one frame, eight times that with eight
// rooms (all in the same place).
#pragma once

#include "level_writer.h"

namespace overdraw_level {

// The most rectangles a room's signed 16-bit count can hold.
inline constexpr int kRectanglesPerRoom = 32767;

// Page 0 is green, and so is every rectangle.
level_writer::Level Build(int rooms);

}  // namespace overdraw_level
