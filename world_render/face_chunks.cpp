/*
 * Reserves chunk space for every room up front, then cuts each room's face runs into chunks, each
 * boxed about its faces' spheres. ReserveChunks must run first. ChunkRoom writes only chunks
 * within [roomFirst[room], roomFirst[room + 1]) and that room's runs entry, which is what lets
 * rooms be cut on separate threads.
 */
#include "face_chunks.h"

#include <algorithm>

namespace world_render {

namespace {

std::uint32_t ChunksOf(std::uint32_t faces, std::uint32_t chunkFaces) {
    // Rounds up: 130 faces in chunks of 64 make (129 / 64) + 1 = 3. Zero faces make none, which
    // also keeps faces - 1 from wrapping.
    return faces == 0 ? 0 : (faces - 1) / chunkFaces + 1;
}

}  // namespace

RoomChunks ReserveChunks(const world::World& world, std::uint32_t chunkFaces) {
    RoomChunks reserved;
    // A chunk size of 0 is raised to 1 so that the divisions here and in ChunkRoom never divide by
    // zero.
    reserved.chunkFaces = std::max<std::uint32_t>(chunkFaces, 1);
    reserved.runs.assign(world.rooms.size(), PassRuns{});
    reserved.roomFirst.resize(world.rooms.size() + 1);
    std::size_t total = 0;
    for (std::size_t r = 0; r < world.rooms.size(); ++r) {
        reserved.roomFirst[r] = total;
        // A chunk more a pass and shape at most for the last of each run,
        // never more chunks than faces.
        const std::size_t faces = world.rooms[r].faces.size();
        // Example: 200 faces in chunks of 64 reserve min(200, 3 + 12) = 15 chunks; 5 faces reserve
        // min(5, 0 + 12) = 5.
        total += std::min(faces, faces / reserved.chunkFaces + kPassCount * kShapeCount);
    }
    // roomFirst holds one more entry than there are rooms, so roomFirst[r + 1] bounds the last
    // room too.
    reserved.roomFirst.back() = total;
    reserved.chunks.resize(total);
    return reserved;
}

void ChunkRoom(const WorldLayout& layout, const FaceSphere* spheres, std::size_t sphereCount, std::size_t room,
               RoomChunks& chunks) {
    if (room >= layout.roomRuns.size() || room >= chunks.runs.size()) return;
    const std::uint32_t chunkFaces = chunks.chunkFaces;
    // Taken from the layout group at room * 3 when one exists. It is used only to widen chunks
    // whose spheres are missing.
    const world::Bounds* roomBox = room * 3 < layout.groups.size() ? &layout.groups[room * 3].bounds : nullptr;
    std::size_t next = chunks.roomFirst[room];
    const std::size_t end = chunks.roomFirst[room + 1];
    for (int p = 0; p < kPassCount; ++p) {
        for (int s = 0; s < kShapeCount; ++s) {
            const FaceRun& faces = layout.roomRuns[room][p][s];
            const std::uint32_t count = ChunksOf(faces.count, chunkFaces);
            // The room's faces were counted when the room was reserved.
            if (next + count > end) {
                chunks.runs[room][p][s] = FaceRun{};
                continue;
            }
            chunks.runs[room][p][s] = FaceRun{static_cast<std::uint32_t>(next), count};
            for (std::uint32_t c = 0; c < count; ++c) {
                FaceChunk& chunk = chunks.chunks[next + c];
                chunk.first = faces.first + c * chunkFaces;
                // The last chunk takes the remainder: 130 faces split into 64, 64 and 2.
                chunk.count = std::min(chunkFaces, faces.count - c * chunkFaces);
                // Begins at a default Bounds' corners, which each sphere's extent then widens
                // through min and max.
                world::Vec3 low = world::Bounds{}.min, high = world::Bounds{}.max;
                bool unknown = false;
                for (std::uint32_t f = chunk.first; f < chunk.first + chunk.count; ++f) {
                    if (spheres == nullptr || f >= sphereCount) {
                        unknown = true;
                        break;
                    }
                    const FaceSphere& sphere = spheres[f];
                    low = world::Vec3{std::min(low.x, sphere.x - sphere.radius),
                                      std::min(low.y, sphere.y - sphere.radius),
                                      std::min(low.z, sphere.z - sphere.radius)};
                    high = world::Vec3{std::max(high.x, sphere.x + sphere.radius),
                                       std::max(high.y, sphere.y + sphere.radius),
                                       std::max(high.z, sphere.z + sphere.radius)};
                }
                chunk.box.min = low;
                chunk.box.max = high;
                // A missing sphere stops the scan, and the chunk's box is then widened by the
                // room's box.
                if (unknown && roomBox != nullptr) chunk.box.Add(*roomBox);
            }
            // Advances past this run's chunks so that the next pass and shape follow them
            // directly.
            next += count;
        }
    }
}

}  // namespace world_render
