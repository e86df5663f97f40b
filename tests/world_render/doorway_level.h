// A small level of rooms joined by doorways, written by the level writer,
// for the tests of what openings show:
//   room 0, a closed room whose one door (east wall) opens into room 1;
//   room 1, whose north wall opens into room 3 twice: a door, and a window
//     filled by a grille of clear texels;
//   room 2, north of room 0 and west of room 3, with no opening at all;
//   room 3, replaced by room 4 in the alternate state (the same walls in
//     another colour, the same openings).
// Each room is 3 x 3 squares, 2048 high, its floor at y 0; every opening
// is stored in both rooms it joins. Static blocks stand in rooms 1 and 3
// (seen through the door, at its edge, behind the wall beside it), and a
// slab placed in room 3 reaches through its west wall into room 2; two
// sprites stand in room 3, one seen through the door and one behind the
// wall beside it.
#pragma once

#include "level_records.h"

namespace doorway_level {

inline constexpr int kClosedRoom = 0, kBehindDoor = 1, kNoPath = 2, kTwoOpenings = 3, kAlternate = 4;

level_writer::Level DoorwayLevel();

}  // namespace doorway_level
