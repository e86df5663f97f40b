#include "lone_moveable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "face_textures.h"
#include "level_reading.h"
#include "mesh_decoder.h"
#include "mesh_slots.h"
#include "moveable_poser.h"

using world_reading::Held;

std::optional<std::size_t> MostDetailedMoveable(const trLevel& level, const Lista_Mesh& meshes) {
    // Faces up to each mesh pointer slot, so that a moveable's sum is one
    // subtraction however many slots it claims.
    const std::size_t slots = Held(level.meshPointers, level.numMeshPointers);
    std::vector<std::uint64_t> facesBefore(slots + 1, 0);
    for (std::size_t slot = 0; slot < slots; ++slot) {
        std::uint64_t faces = 0;
        trMesh* mesh = nullptr;
        const std::int32_t position = MeshPositionOfSlot(level, &meshes, slot);
        if (position >= 0 && meshes.GetMesh(position, &mesh) == 1)
            faces = mesh->rectangles.size() + mesh->triangles.size();
        facesBefore[slot + 1] = facesBefore[slot] + faces;
    }

    std::optional<std::size_t> most;
    std::uint64_t mostFaces = 0;
    const std::size_t moveables = Held(level.moveables, level.numMoveables);
    for (std::size_t m = 0; m < moveables; ++m) {
        const std::size_t first = std::min<std::size_t>(level.moveables[m].startingMesh, slots);
        const std::size_t end =
            std::min<std::size_t>(std::size_t{level.moveables[m].startingMesh} + level.moveables[m].numMeshes, slots);
        const std::uint64_t faces = facesBefore[end] - facesBefore[first];
        if (faces > mostFaces) {
            most = m;
            mostFaces = faces;
        }
    }
    return most;
}

World DecodeLoneMoveable(const trLevel& level, const Lista_Mesh& meshes, std::size_t moveable,
                         ProblemList* problemList) {
    WorldProblems problems(problemList);
    World world;
    world.pageCount = LevelPageCount(level);
    world.rooms.resize(1);
    if (moveable >= Held(level.moveables, level.numMoveables)) return world;

    MoveablePoser poser(level, &meshes, problems);
    const std::int32_t pose = poser.PoseOf(moveable, world.poses);
    if (pose == kMarker) return world;

    ItemPlacement item;
    item.type = static_cast<std::int16_t>(level.moveables[moveable].objectId);
    item.moveable = static_cast<std::int32_t>(moveable);
    item.pose = pose;
    world.items.push_back(item);
    world.bounds.Add(item.position);

    const FaceTextures textures(level, world.pageCount);
    world.meshes.resize(static_cast<std::size_t>(meshes.GetCount()));
    std::vector<bool> decoded(world.meshes.size(), false);
    for (const PosedMesh& posed : world.poses[static_cast<std::size_t>(pose)].meshes) {
        if (decoded[posed.mesh]) continue;
        decoded[posed.mesh] = true;
        trMesh* mesh = nullptr;
        if (meshes.GetMesh(static_cast<std::int32_t>(posed.mesh), &mesh) == 1)
            world.meshes[posed.mesh] = DecodeMesh(*mesh, posed.mesh, textures, problems);
    }
    world.textures = textures.Table();
    return world;
}
