// A small level whose moveables animate, for the animation tests: written
// by the level writer, read back and decoded.
#pragma once

#include "level_records.h"

namespace animated_level {

// Moveable 0 (objectId 7): two meshes, the second hanging kArmHeight
// above the first; its vertex lies kPegZ ahead (+z) of its mesh.
//   Animation 0 "turn": ticks 10..14, a keyframe every 4 ticks: the second
//   mesh turns from 0 to 90 degrees about Y, the first mesh's offset goes
//   from (0, 0, 0) to (0, -kRise, 0); next: animation 1 at tick 16.
//   Animation 1 "wave": ticks 15..17, one keyframe a tick, the second mesh
//   turning about X by 0, 45 and 90 degrees; next: animation 0 at tick 10.
// Moveable 1 (objectId 8): one mesh; animation 2, one keyframe.
// Moveable 2 (objectId 9): no animations (0xFFFF).
// Item 0 of type 7 at the origin of room 0.
level_writer::Level Description();

inline constexpr float kArmHeight = 200;
inline constexpr float kPegZ = 100;
inline constexpr float kRise = 40;
inline constexpr int kAnimationRecordBytes = 40;

}  // namespace animated_level
