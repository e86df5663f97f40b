/*
 * Builds a WorldRoom from one room's stored records. Vertices are moved into world coordinates by
 * the room's origin while the bounding box grows around them. Faces are checked and filled through
 * a FaceFiller that reports bad ones into the shared WorldProblems, openings come from
 * ReadOpening, and the sector grid becomes plain floor and ceiling squares. The room's alternate
 * is not set here.
 */
#include "room_decoder.h"

#include <algorithm>
#include <string>

#include "colour15.h"
#include "face_filling.h"
#include "room_openings.h"

namespace world {

namespace {

// The problem kinds under which a room face's missing vertex, texture or page is reported.
const FaceProblemKinds kRoomFaceKinds{problem::kRoomFaceVertexMissing, problem::kRoomFaceTextureMissing,
                                      problem::kRoomFacePageMissing};

}  // namespace

WorldRoom DecodeRoom(const records::RoomRecords& room, std::size_t index, std::size_t roomCount,
                     const FaceTextures& textures, WorldProblems& problems) {
    WorldRoom out;
    out.originX = room.originX;
    out.originZ = room.originZ;
    out.yBottom = room.yBottom;
    out.yTop = room.yTop;
    // Bit 0 of the room flags marks the room as under water.
    out.underWater = (room.flags & 1u) != 0;

    const std::size_t vertexCount = room.vertices.size();
    out.vertices.resize(vertexCount);
    // The min/max fold starts from the bounds as WorldRoom constructs them, so a room with no
    // vertices keeps those bounds unchanged.
    Vec3 low = out.bounds.min, high = out.bounds.max;
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const records::RoomVertex stored = room.vertices[i];
        RoomVertex& vertex = out.vertices[i];
        // Sums in 64 bits: an origin near the int32 limit must not overflow.
        const Vec3 p{static_cast<float>(std::int64_t{out.originX} + stored.position.x),
                     static_cast<float>(stored.position.y),
                     static_cast<float>(std::int64_t{out.originZ} + stored.position.z)};
        vertex.position = p;
        vertex.colour = stored.colour;
        low = Vec3{std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = Vec3{std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    out.bounds.min = low;
    out.bounds.max = high;

    // Faces are filled in place; those left out are overwritten by the next.
    const FaceFiller faces("room " + std::to_string(index), vertexCount, TextureWord::Room, textures, kRoomFaceKinds,
                           problems);
    // Sized for every face so that each can be filled in place. `kept` counts the accepted faces
    // and is the next slot to write.
    out.faces.resize(room.rectangles.size() + room.triangles.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < room.rectangles.size(); ++i)
        kept += faces.Fill(room.rectangles[i], i, out.faces[kept]) ? 1 : 0;
    for (std::size_t i = 0; i < room.triangles.size(); ++i)
        kept += faces.Fill(room.triangles[i], i, out.faces[kept]) ? 1 : 0;
    out.faces.resize(kept);

    // When there are too many portals, only the flag is set and no openings are read, rather than
    // keeping part of the list.
    if (room.portals.size() > kMostRoomOpenings) {
        out.openingsPastLimit = true;
    } else {
        out.openings.resize(room.portals.size());
        for (std::size_t p = 0; p < out.openings.size(); ++p) out.openings[p] = ReadOpening(room, p, roomCount);
    }
    out.xSquares = room.xSectors;
    out.zSquares = room.zSectors;
    // Squares are kept only as far as the grid needs and the file holds: a 4 x 5 grid with 18
    // stored sectors keeps 18, and one with 25 keeps 20.
    out.squares.resize(std::min<std::size_t>(room.sectors.size(), std::size_t{room.xSectors} * room.zSectors));
    for (std::size_t s = 0; s < out.squares.size(); ++s) {
        const records::RoomSector square = room.sectors[s];
        out.squares[s] = RoomSquare{square.floor, square.ceiling};
    }
    return out;
}

}  // namespace world
