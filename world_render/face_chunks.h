// A room's faces of each pass and shape cut into chunks of consecutive
// faces, each with the box about its faces, so that a frame leaves out the
// parts of a room that cannot show: those behind the eye or off the
// picture, and those outside the windows a far room is seen through. A
// room lists its faces about in the order it was built, surface by
// surface and row by row, so consecutive faces lie near one another and a
// chunk's box is small beside the room's. Made at each upload from the
// spheres the faces' records are written with; plain data, no GL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "face_work.h"
#include "world/world.h"
#include "world_layout.h"

namespace world_render {

// Faces a chunk: a frame tests each chunk's box, so fewer faces cull more
// closely at more tests a frame (the large bench level's inside frames are
// quickest at about this many).
inline constexpr std::uint32_t kChunkFaces = 128;

struct FaceChunk {
    world::Bounds box;        // about its faces' spheres, in the world
    std::uint32_t first = 0;  // in the face buffer
    std::uint32_t count = 0;  // faces
};

struct RoomChunks {
    // Every room's chunks, room by room; within a room, pass by pass and
    // shape by shape, in the order of their faces in the face buffer.
    std::vector<FaceChunk> chunks;
    // By room, where the chunks of each pass and shape lie in `chunks`
    // (first chunk and count).
    std::vector<PassRuns> runs;
};

// Cuts each room's runs (layout.roomRuns) into chunks of `chunkFaces`
// faces (the last of a run may hold fewer), their boxes about the spheres
// `spheres` holds by face record; a face without a sphere makes its
// chunk's box its room's.
RoomChunks ChunkRooms(const WorldLayout& layout, const std::vector<FaceSphere>& spheres,
                      std::uint32_t chunkFaces = kChunkFaces);

}  // namespace world_render
