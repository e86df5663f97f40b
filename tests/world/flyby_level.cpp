/*
 * Builds the corridor level from two steps: CorridorCameras makes the three flyby camera records,
 * and Description puts them, written as flyby records, beside a one-room floor spanning the
 * corridor.
 */
#include "flyby_level.h"

namespace flyby_level {

using namespace level_writer;

std::vector<FlybyCameraRecord> CorridorCameras(std::uint16_t speed) {
    std::vector<FlybyCameraRecord> cameras;
    // Counting k down stores camera 2 first, so the records sit last first and only their index
    // field (2, 1, 0, at z 7168, 4096 and 1024) gives the order along the path.
    for (int k = 2; k >= 0; --k) {
        FlybyCameraRecord camera;
        const std::int32_t z = kFirstZ + k * kSpacing;
        camera.position = {kEyeX, kEyeY, z};
        camera.target = {kEyeX, kEyeY, z + kLookAhead};
        camera.sequence = 0;
        camera.index = static_cast<std::uint8_t>(k);
        camera.speed = speed;
        cameras.push_back(camera);
    }
    return cameras;
}

Level Description(std::uint16_t speed) {
    Level level;
    RoomGeometry room;
    room.yBottom = 0;
    room.yTop = -kHeight;
    const auto w = static_cast<std::int16_t>(kWidth), l = static_cast<std::int16_t>(kLength);
    room.vertices = {{0, 0, 0}, {w, 0, 0}, {w, 0, l}, {0, 0, l}};
    room.rectangles = {{{0, 3, 2, 1}, 0}};
    // Each sector is 1024 wide, so the 2048 by 8192 floor spans 2 by 8 sectors.
    room.numXSectors = kWidth / 1024;
    room.numZSectors = kLength / 1024;
    level.rooms = {MakeRoom(room)};
    level.flybyCameras = FlybyCameras(CorridorCameras(speed));
    return level;
}

}  // namespace flyby_level
