#include "decode_world.h"

#include <algorithm>
#include <string>
#include <vector>

#include "face_textures.h"
#include "item_placement.h"
#include "mesh_decoder.h"
#include "room_decoder.h"
#include "static_placement.h"
#include "world_problems.h"

namespace {

constexpr std::uint16_t kNoAlternate = 0xFFFF;

void LinkAlternates(const trLevel& level, World& world, WorldProblems& problems) {
    const std::size_t roomCount = world.rooms.size();
    for (std::size_t r = 0; r < roomCount; ++r) {
        const std::uint16_t alternate = level.rooms[r].alternateRoom;
        if (alternate == kNoAlternate) continue;
        if (alternate >= roomCount) {
            problems.Report(world_problem::kAlternateRoomMissing, [&] {
                return "room " + std::to_string(r) + ": alternate " + std::to_string(alternate) + " of " +
                       std::to_string(roomCount);
            });
            continue;
        }
        if (alternate == r) {
            problems.Report(world_problem::kAlternateRoomItself, [&] { return "room " + std::to_string(r); });
            continue;
        }
        world.rooms[r].alternateRoom = alternate;
        world.rooms[alternate].isAlternate = true;
        world.alternatePairs.push_back(AlternatePair{static_cast<std::uint32_t>(r), alternate});
    }
}

// Decodes every mesh that a placement or pose uses, once.
void DecodeUsedMeshes(const Lista_Mesh& meshes, const FaceTextures& textures, World& world, WorldProblems& problems) {
    world.meshes.resize(static_cast<std::size_t>(meshes.GetCount()));
    std::vector<bool> decoded(world.meshes.size(), false);
    const auto use = [&](std::uint32_t position) {
        if (decoded[position]) return;
        decoded[position] = true;
        trMesh* mesh = nullptr;
        if (meshes.GetMesh(static_cast<std::int32_t>(position), &mesh) == 1) {
            world.meshes[position] = DecodeMesh(*mesh, position, textures, problems);
        }
    };
    for (const StaticPlacement& placement : world.statics) use(placement.mesh);
    for (const MoveablePose& pose : world.poses) {
        for (const PosedMesh& posed : pose.meshes) use(posed.mesh);
    }
}

}  // namespace

World DecodeWorld(const trLevel& level, const Lista_Mesh* meshes, ProblemList* problemList) {
    WorldProblems problems(problemList);
    World world;
    world.pageCount = LevelPageCount(level);
    const FaceTextures textures(level, world.pageCount);

    // The record holds the rooms up to the one in which the block ended.
    const std::size_t roomCount = std::min<std::size_t>(level.numRooms, level.rooms.size());
    world.rooms.reserve(roomCount);
    for (std::size_t r = 0; r < roomCount; ++r)
        world.rooms.push_back(DecodeRoom(level.rooms[r], r, textures, problems));
    LinkAlternates(level, world, problems);

    PlaceStatics(level, meshes, world, problems);
    PlaceItems(level, meshes, world, problems);
    if (meshes != nullptr) DecodeUsedMeshes(*meshes, textures, world, problems);

    for (const WorldRoom& room : world.rooms) world.bounds.Add(room.bounds);
    for (const StaticPlacement& placement : world.statics) {
        world.bounds.Add(Vec3{placement.transform.m[0][3], placement.transform.m[1][3], placement.transform.m[2][3]});
    }
    for (const ItemPlacement& item : world.items) world.bounds.Add(item.position);
    return world;
}
