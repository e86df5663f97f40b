#include "prepared_level.h"

#include <utility>

#include "camera_moves.h"
#include "world/decode_world.h"
#include "world/lone_moveable.h"
#include "world/lone_static.h"

namespace world_render {

PreparedLevel PrepareLevel(const trLevel& level, const LevelPart& part, bool prefer16Bit, ProblemList readProblems) {
    PreparedLevel prepared;
    prepared.problems = std::move(readProblems);
    switch (part.kind) {
        case LevelPart::Kind::Level:
            prepared.world = world::DecodeWorld(level, &prepared.problems);
            break;
        case LevelPart::Kind::Rooms:
            prepared.world = world::DecodeRooms(level, &prepared.problems);
            break;
        case LevelPart::Kind::Moveable:
            prepared.world = world::DecodeLoneMoveable(level, part.index, &prepared.problems, part.pose);
            break;
        case LevelPart::Kind::Static:
            prepared.world = world::DecodeLoneStatic(level, part.index, &prepared.problems);
            break;
    }
    prepared.pages = world::ChoosePages(level, prepared.world.pageCount, prefer16Bit);
    return prepared;
}

ViewCamera StartingCamera(const world::Bounds& box, float aspect, float fovY) {
    ViewCamera camera;
    camera.fovY = fovY;
    camera.yaw = kStartYaw;
    camera.pitch = kStartPitch;
    FrameBox(camera, box, aspect);
    return camera;
}

}  // namespace world_render
