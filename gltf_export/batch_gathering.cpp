#include "batch_gathering.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "gltf_axes.h"
#include "world/colour15.h"

namespace gltf_export {

namespace {

std::uint8_t ColourByte(float value) {
    return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

}  // namespace

void GatherRoomCorners(const world::World& world, std::size_t room, MeshCorners& corners, CornerTables& tables) {
    const world::WorldRoom& source = world.rooms[room];
    corners.ownerPoints.clear();
    corners.ownerColours.clear();
    for (const world::RoomVertex& vertex : source.vertices) {
        corners.ownerPoints.push_back(GltfPoint(vertex.position));
        const world::Rgb light = world::Colour15(vertex.colour);
        corners.ownerColours.push_back({ColourByte(light.r), ColourByte(light.g), ColourByte(light.b), 255});
    }
    corners.Gather(world, source.faces, tables);
}

void GatherMeshCorners(const world::World& world, std::uint32_t mesh, MeshCorners& corners, CornerTables& tables) {
    const world::WorldMesh& source = world.meshes[mesh];
    corners.ownerPoints.clear();
    corners.ownerColours.clear();
    for (const world::Vec3& vertex : source.vertices) corners.ownerPoints.push_back(GltfPoint(vertex));
    corners.Gather(world, source.faces, tables);
}

void BatchGathering::Start(GatheredBatch& batch) {
    Finish();
    batch_ = &batch;
    nextJob_ = 0;
    const std::size_t jobs = batch.roomCount + batch.meshes.size();
    const std::size_t helperCount = std::min(tables_.size() - 1, jobs);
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
        TakeJobs(tables_[0]);
    } catch (...) {
        failure = std::current_exception();
    }
    for (std::jthread& helper : helpers_) helper.join();
    helpers_.clear();
    batch_ = nullptr;
    for (const std::exception_ptr& helperFailure : failures_)
        if (!failure) failure = helperFailure;
    if (failure) std::rethrow_exception(failure);
}

void BatchGathering::TakeJobs(CornerTables& tables) {
    GatheredBatch& batch = *batch_;
    const std::size_t jobs = batch.roomCount + batch.meshes.size();
    for (std::size_t job = nextJob_++; job < jobs; job = nextJob_++) {
        if (job < batch.roomCount)
            GatherRoomCorners(world_, batch.firstRoom + job, batch.rooms[job], tables);
        else
            GatherMeshCorners(world_, batch.meshes[job - batch.roomCount], batch.meshCorners[job - batch.roomCount],
                              tables);
    }
}

}  // namespace gltf_export
