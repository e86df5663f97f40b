/*
 * Decodes one part of a read level into a world, picks texture pages for its page count, and
 * builds a starting camera that frames a box.
 */
#include "prepared_level.h"

#include <utility>

#include "camera_moves.h"

namespace world_render {

PreparedLevel PrepareLevel(const records::LevelRecords& level, const world::LevelPart& part, bool prefer16Bit,
                           ProblemList readProblems) {
    PreparedLevel prepared;
    // Moved in first, so the decode's problems are appended after what reading found.
    prepared.problems = std::move(readProblems);
    prepared.world = world::DecodePart(level, part, prepared.problems);
    prepared.pages = world::ChoosePages(level.Level(), prepared.world.pageCount, prefer16Bit);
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
