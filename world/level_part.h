// What of a level is decoded into a world: the whole level, its rooms
// alone, or one object standing alone at the origin. The one choice the
// level view, --view, thumbnails, the export, the fuzzer and the benchmarks
// make, and the one place it is decoded.
#pragma once

#include <cstddef>

#include "level/problem_list.h"
#include "lone_moveable.h"
#include "records/level_records.h"
#include "world.h"

namespace world {

struct LevelPart {
    enum class Kind {
        Level,     // the rooms with their static meshes and items
        Rooms,     // the rooms alone: nothing placed in them, no mesh data read
        Moveable,  // one moveable standing alone at the origin, posed at `pose`
        Static,    // one static mesh standing alone at the origin
    };
    Kind kind = Kind::Level;
    std::size_t index = 0;  // the moveable or the static mesh
    AnimationTick pose;     // a moveable's; the resting pose when it has no such animation

    static LevelPart WholeLevel() { return {}; }
    static LevelPart RoomsAlone() { return {Kind::Rooms, 0, {}}; }
    static LevelPart LoneMoveable(std::size_t moveable, const AnimationTick& at = {}) {
        return {Kind::Moveable, moveable, at};
    }
    // Posed in its resting keyframe, as the level's items stand.
    static LevelPart RestingMoveable(std::size_t moveable) { return {Kind::Moveable, moveable, kRestingPose}; }
    static LevelPart LoneStatic(std::size_t staticMesh) { return {Kind::Static, staticMesh, {}}; }

    // Past any moveable's animations: the resting pose.
    static constexpr AnimationTick kRestingPose{static_cast<std::size_t>(-1), 0};
};

// The world of `part` (DecodeWorld, DecodeRooms, DecodeLoneMoveable or
// DecodeLoneStatic), its problems in `problems`.
World DecodePart(const records::LevelRecords& level, const LevelPart& part, ProblemList& problems);

}  // namespace world
