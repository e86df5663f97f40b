#include "room_decoder.h"

#include <algorithm>
#include <string>

#include "colour15.h"
#include "face_filling.h"
#include "level_reading.h"

namespace world {

namespace {

using reading::Held;
using reading::S16;
using reading::U16;

const FaceProblemKinds kRoomFaceKinds{problem::kRoomFaceVertexMissing, problem::kRoomFaceTextureMissing,
                                      problem::kRoomFacePageMissing};

}  // namespace

WorldRoom DecodeRoom(const trRoom& room, std::size_t index, const FaceTextures& textures, WorldProblems& problems) {
    WorldRoom out;
    out.originX = static_cast<std::int32_t>(room.info[0]);
    out.originZ = static_cast<std::int32_t>(room.info[1]);
    out.yBottom = static_cast<std::int32_t>(room.info[2]);
    out.yTop = static_cast<std::int32_t>(room.info[3]);
    out.underWater = (room.flags & 1u) != 0;

    const std::size_t vertexCount = Held(room.vertices, room.numVertices);
    out.vertices.resize(vertexCount);
    Vec3 low = out.bounds.min, high = out.bounds.max;
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const std::uint8_t* v = room.vertices[i].bytes;
        RoomVertex& vertex = out.vertices[i];
        // Sums in 64 bits: an origin near the int32 limit must not overflow.
        const Vec3 p{static_cast<float>(std::int64_t{out.originX} + S16(v, 0)), static_cast<float>(S16(v, 2)),
                     static_cast<float>(std::int64_t{out.originZ} + S16(v, 4))};
        vertex.position = p;
        vertex.colour = U16(v, 10);
        low = Vec3{std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = Vec3{std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    out.bounds.min = low;
    out.bounds.max = high;

    // Faces are filled in place; those left out are overwritten by the next.
    const FaceFiller faces("room " + std::to_string(index), vertexCount, TextureWord::Room, textures, kRoomFaceKinds,
                           problems);
    const std::size_t rectangles = Held(room.rectangles, room.numRectangles);
    const std::size_t triangles = Held(room.triangles, room.numTriangles);
    out.faces.resize(rectangles + triangles);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rectangles; ++i)
        kept += faces.Fill<4>(room.rectangles[i].bytes, i, out.faces[kept]) ? 1 : 0;
    for (std::size_t i = 0; i < triangles; ++i)
        kept += faces.Fill<3>(room.triangles[i].bytes, i, out.faces[kept]) ? 1 : 0;
    out.faces.resize(kept);
    return out;
}

}  // namespace world
