// The corners of a batch of rooms, and of the meshes that their statics
// and items will ask for, gathered in the background while the thread
// that chose the batch makes the meshes of the one before it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

#include "gltf_meshes.h"
#include "world/world.h"

namespace gltf_export {

// A room's faces and vertices, with its light, and a mesh's, in glTF axes.
void GatherRoomCorners(const world::World& world, std::size_t room, MeshCorners& corners, CornerTables& tables);
void GatherMeshCorners(const world::World& world, std::uint32_t mesh, MeshCorners& corners, CornerTables& tables);

struct GatheredBatch {
    static constexpr std::size_t kMostRooms = 4;
    std::size_t number = 0;  // batches count from 0 in the order they are chosen
    std::size_t firstRoom = 0, roomCount = 0;
    std::array<MeshCorners, kMostRooms> rooms;
    std::vector<std::uint32_t> meshes;     // the world mesh of each slot
    std::vector<MeshCorners> meshCorners;  // by slot
};

// Gathers one batch at a time: helpers, one for each core but the
// calling thread's, start on it at once; Finish has the calling thread
// take the rest and returns when all of it is gathered.
class BatchGathering {
public:
    // `tables` holds one set for each core; the first is the calling thread's.
    BatchGathering(const world::World& world, std::vector<CornerTables>& tables) : world_(world), tables_(tables) {}
    BatchGathering(const BatchGathering&) = delete;
    BatchGathering& operator=(const BatchGathering&) = delete;

    void Start(GatheredBatch& batch);
    // Rethrows the first failure of any thread that gathered.
    void Finish();

private:
    void TakeJobs(CornerTables& tables);

    const world::World& world_;
    std::vector<CornerTables>& tables_;
    GatheredBatch* batch_ = nullptr;
    std::atomic<std::size_t> nextJob_{0};
    std::vector<std::exception_ptr> failures_;  // by helper
    // Last: joined before what they gather into goes.
    std::vector<std::jthread> helpers_;
};

}  // namespace gltf_export
