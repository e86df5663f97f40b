/*
 * Gathers the points of rooms and meshes into MeshCorners in glTF axes, turning each room vertex's
 * 5-bit light values into RGBA bytes, and then has MeshCorners::Gather take the faces.
 * BatchGathering splits a batch into jobs, rooms first and then mesh slots. One atomic counter
 * hands the jobs out to helper threads started by Start and to the calling thread in Finish. Each
 * thread works with its own CornerTables, and Finish joins every helper before it rethrows the
 * first failure.
 */
#include "batch_gathering.h"

#include <algorithm>
#include <system_error>

#include "gltf_axes.h"

namespace gltf_export {

namespace {

// Each 5-bit light value v as the byte nearest v / 31 of 255, worked out
// once (it is taken for every room vertex). v * 255 / 31 is never within
// 1/62 of a half, so rounding it in integers is the rounding of the float.
struct LightBytes {
    std::uint8_t byte[32];
    constexpr LightBytes() : byte() {
        // (v*510 + 31) / 62 is v*255/31 plus a half, floored: v = 1 gives 541/62, so 8; v = 16
        // gives 8191/62, so 132; v = 31 gives 255.
        for (int v = 0; v < 32; ++v) byte[v] = static_cast<std::uint8_t>((v * 255 * 2 + 31) / 62);
    }
};
constexpr LightBytes kLightBytes;

}  // namespace

void GatherRoomCorners(const world::World& world, std::size_t room, MeshCorners& corners, CornerTables& tables) {
    const world::WorldRoom& source = world.rooms[room];
    corners.ownerPoints.clear();
    corners.ownerColours.clear();
    for (const world::RoomVertex& vertex : source.vertices) {
        corners.ownerPoints.push_back(GltfPoint(vertex.position));
        // Bits 10 to 14 give the first channel, bits 5 to 9 the second and bits 0 to 4 the third;
        // alpha is always 255.
        corners.ownerColours.push_back({kLightBytes.byte[(vertex.colour >> 10) & 31u],
                                        kLightBytes.byte[(vertex.colour >> 5) & 31u],
                                        kLightBytes.byte[vertex.colour & 31u], 255});
    }
    corners.Gather(world, source.faces, tables);
}

void GatherMeshCorners(const world::World& world, std::uint32_t mesh, MeshCorners& corners, CornerTables& tables) {
    const world::WorldMesh& source = world.meshes[mesh];
    corners.ownerPoints.clear();
    corners.ownerColours.clear();
    // Meshes carry no light, so ownerColours stays empty for them.
    for (const world::Vec3& vertex : source.vertices) corners.ownerPoints.push_back(GltfPoint(vertex));
    corners.Gather(world, source.faces, tables);
}

void BatchGathering::Start(GatheredBatch& batch) {
    Finish();
    batch_ = &batch;
    nextJob_ = 0;
    const std::size_t jobs = batch.roomCount + batch.meshes.size();
    // Set 0 stays the caller's: with 8 sets and 3 jobs, 3 helpers start and take sets 1 to 3.
    const std::size_t helperCount = std::min(tables_.size() - 1, jobs);
    // Sized before any thread starts so that each helper writes only its own slot; a helper that
    // never starts leaves its slot null.
    failures_.assign(helperCount, nullptr);
    for (std::size_t h = 0; h < helperCount; ++h) {
        try {
            helpers_.emplace_back([this, h] {
                try {
                    TakeJobs(tables_[h + 1]);
                } catch (...) {
                    failures_[h] = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: Finish does the work
        }
    }
}

void BatchGathering::Finish() {
    if (batch_ == nullptr) return;
    std::exception_ptr failure;
    try {
        // The caller's failure is held while the helpers are still joined, because they use the
        // batch and the tables until they end.
        TakeJobs(tables_[0]);
    } catch (...) {
        failure = std::current_exception();
    }
    for (std::jthread& helper : helpers_) helper.join();
    helpers_.clear();
    batch_ = nullptr;
    // The caller's own failure wins; otherwise the failure of the lowest-numbered helper is
    // rethrown.
    for (const std::exception_ptr& helperFailure : failures_)
        if (!failure) failure = helperFailure;
    if (failure) std::rethrow_exception(failure);
}

void BatchGathering::TakeJobs(CornerTables& tables) {
    GatheredBatch& batch = *batch_;
    const std::size_t jobs = batch.roomCount + batch.meshes.size();
    // The atomic increment gives each index to exactly one thread. With 2 rooms and 3 meshes, job
    // 3 is mesh slot 1.
    for (std::size_t job = nextJob_++; job < jobs; job = nextJob_++) {
        if (job < batch.roomCount)
            GatherRoomCorners(world_, batch.firstRoom + job, batch.rooms[job], tables);
        else
            GatherMeshCorners(world_, batch.meshes[job - batch.roomCount], batch.meshCorners[job - batch.roomCount],
                              tables);
    }
}

}  // namespace gltf_export
