/*
 * Builds `rooms` identical rooms in one place. Each is an 8 by 8 sector square whose maximum
 * number of double-sided rectangles all share the same four vertices and texture 0.
 */
#include "overdraw_level.h"

#include "level_records.h"

namespace overdraw_level {

level_writer::Level Build(int rooms) {
    level_writer::Level level;
    level.numObjectPages = 1;
    // 256 x 256 four-byte pixels fill one 262144-byte 32-bit page, and the 16-bit loop fills
    // 131072 bytes.
    for (int i = 0; i < 256 * 256; ++i) level.tex32.insert(level.tex32.end(), {0x00, 0xFF, 0x00, 0xFF});
    for (int i = 0; i < 256 * 256; ++i) level.tex16.insert(level.tex16.end(), {0xE0, 0x83});
    level_writer::ObjectTexture texture;
    texture.corners = {{{0, 8, 0, 8}, {0, 120, 0, 8}, {0, 120, 0, 120}, {0, 8, 0, 120}}};
    level.objectTextures = {texture};

    level_writer::RoomGeometry room;
    room.numXSectors = room.numZSectors = 8;
    room.yBottom = 0;
    room.yTop = -1024;
    const std::int16_t far = 8 * 1024;
    for (const auto& [x, z] : {std::pair<std::int16_t, std::int16_t>{0, 0}, {far, 0}, {far, far}, {0, far}}) {
        level_writer::RoomVertex vertex;
        vertex.x = x;
        vertex.z = z;
        room.vertices.push_back(vertex);
    }
    room.rectangles.assign(kRectanglesPerRoom, level_writer::RoomRectangle{{0, 1, 2, 3}, level_writer::kDoubleSided});
    for (int r = 0; r < rooms; ++r) level.rooms.push_back(level_writer::MakeRoom(room));
    return level;
}

}  // namespace overdraw_level
