#include "face_chunks.h"

#include <algorithm>

#include "base/parallel_batches.h"

namespace world_render {

namespace {

// Rooms a batch: a room holds a few thousand faces at most.
constexpr std::size_t kRoomsPerBatch = 8;

std::uint32_t ChunksOf(std::uint32_t faces, std::uint32_t chunkFaces) {
    return faces == 0 ? 0 : (faces - 1) / chunkFaces + 1;
}

}  // namespace

RoomChunks ChunkRooms(const WorldLayout& layout, const std::vector<FaceSphere>& spheres, std::uint32_t chunkFaces) {
    chunkFaces = std::max<std::uint32_t>(chunkFaces, 1);
    RoomChunks made;
    made.runs.assign(layout.roomRuns.size(), PassRuns{});
    // Where each run's chunks go, before they are made on every core.
    std::size_t total = 0;
    for (std::size_t r = 0; r < layout.roomRuns.size(); ++r) {
        for (int p = 0; p < kPassCount; ++p) {
            for (int s = 0; s < kShapeCount; ++s) {
                const std::uint32_t count = ChunksOf(layout.roomRuns[r][p][s].count, chunkFaces);
                made.runs[r][p][s] = FaceRun{static_cast<std::uint32_t>(total), count};
                total += count;
            }
        }
    }
    made.chunks.resize(total);
    RunInBatches(layout.roomRuns.size(), kRoomsPerBatch, [&](std::size_t begin, std::size_t end, std::size_t) {
        for (std::size_t r = begin; r < end; ++r) {
            const world::Bounds* roomBox = r * 3 < layout.groups.size() ? &layout.groups[r * 3].bounds : nullptr;
            for (int p = 0; p < kPassCount; ++p) {
                for (int s = 0; s < kShapeCount; ++s) {
                    const FaceRun& faces = layout.roomRuns[r][p][s];
                    const FaceRun& chunks = made.runs[r][p][s];
                    for (std::uint32_t c = 0; c < chunks.count; ++c) {
                        FaceChunk& chunk = made.chunks[chunks.first + c];
                        chunk.first = faces.first + c * chunkFaces;
                        chunk.count = std::min(chunkFaces, faces.count - c * chunkFaces);
                        world::Vec3 low = chunk.box.min, high = chunk.box.max;
                        bool unknown = false;
                        for (std::uint32_t f = chunk.first; f < chunk.first + chunk.count; ++f) {
                            if (f >= spheres.size()) {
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
                        if (unknown && roomBox != nullptr) chunk.box.Add(*roomBox);
                    }
                }
            }
        }
    });
    return made;
}

}  // namespace world_render
