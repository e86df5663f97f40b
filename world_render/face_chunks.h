// A room's faces of each pass and shape cut into chunks of consecutive
// faces, each with the box about its faces, so that a frame leaves out the
// parts of a room that cannot show: those behind the eye or off the
// picture, and those outside the windows a far room is seen through. A
// room lists its faces about in the order it was built, surface by
// surface and row by row, so consecutive faces lie near one another and a
// chunk's box is small beside the room's. Made at each upload from the
// spheres the faces' records are written with, room by room as each is
// written (its spheres still in the cache); plain data, no GL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "face_work.h"
#include "world/world.h"
#include "world_layout.h"

namespace world_render {

// Faces a chunk: a frame tests each chunk's box and draws each run of
// neighbouring chunks by one entry of a multi-draw, so fewer faces cull
// more closely at more tests and entries a frame.
inline constexpr std::uint32_t kChunkFaces = 64;

struct FaceChunk {
    world::Bounds box;        // about its faces' spheres, in the world
    std::uint32_t first = 0;  // in the face buffer
    std::uint32_t count = 0;  // faces
};

struct RoomChunks {
    std::uint32_t chunkFaces = kChunkFaces;
    // Every room's chunks, room by room; within a room, pass by pass and
    // shape by shape, in the order of their faces in the face buffer.
    // Room r's lie in [roomFirst[r], roomFirst[r + 1]), as many as its
    // faces may make; those its runs do not name are left empty.
    std::vector<FaceChunk> chunks;
    std::vector<std::size_t> roomFirst;
    // By room, where the chunks of each pass and shape lie in `chunks`
    // (first chunk and count).
    std::vector<PassRuns> runs;
};

// Room for the chunks of `world`'s rooms, in chunks of `chunkFaces` faces.
RoomChunks ReserveChunks(const world::World& world, std::uint32_t chunkFaces = kChunkFaces);

// Cuts room `room`'s runs (layout.roomRuns, written) into chunks (the last
// of a run may hold fewer faces), their boxes about the spheres of its
// face records (`spheres`, by face record, `sphereCount` of them); a face
// without a sphere makes its chunk's box its room's. Rooms may be cut at
// once on several threads.
void ChunkRoom(const WorldLayout& layout, const FaceSphere* spheres, std::size_t sphereCount, std::size_t room,
               RoomChunks& chunks);

}  // namespace world_render
