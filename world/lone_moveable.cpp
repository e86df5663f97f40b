/*
 * Builds single-moveable views of a level. MostDetailedMoveable picks the moveable with the most
 * faces. DecodeLoneMoveable makes a world holding one moveable as a lone item, posed at rest or at
 * a given animation tick, with only the meshes its pose uses decoded.
 */
#include "lone_moveable.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "animation_decoder.h"
#include "animation_pose.h"
#include "face_textures.h"
#include "level_reading.h"
#include "mesh_decoder.h"
#include "mesh_block.h"
#include "moveable_poser.h"

namespace world {

using reading::Held;

std::optional<std::size_t> MostDetailedMoveable(const trLevel& level) {
    WorldProblems quiet(ProblemList::Discarded());
    const MeshBlock meshes(level, quiet);
    // Faces up to each mesh pointer slot, so that a moveable's sum is one
    // subtraction however many slots it claims.
    const std::size_t slots = Held(level.meshPointers, level.numMeshPointers);
    std::vector<std::uint64_t> facesBefore(slots + 1, 0);
    for (std::size_t slot = 0; slot < slots; ++slot) {
        std::uint64_t faces = 0;
        const std::int32_t position = meshes.PositionOfSlot(slot);
        if (position >= 0) {
            const MeshRecord& record = meshes.Record(static_cast<std::size_t>(position));
            // A slot whose position is negative has no mesh and counts no faces.
            faces = std::uint64_t{record.rectangles.count} + record.triangles.count;
        }
        facesBefore[slot + 1] = facesBefore[slot] + faces;
    }

    std::optional<std::size_t> most;
    std::uint64_t mostFaces = 0;
    const std::size_t moveables = Held(level.moveables, level.numMoveables);
    for (std::size_t m = 0; m < moveables; ++m) {
        // Both ends are clamped to the slots held. With facesBefore [0, 10, 10, 25], a moveable
        // starting at slot 1 with 5 meshes gives first 1, end 3, and 25 - 10 = 15 faces.
        const std::size_t first = std::min<std::size_t>(level.moveables[m].startingMesh, slots);
        const std::size_t end =
            std::min<std::size_t>(std::size_t{level.moveables[m].startingMesh} + level.moveables[m].numMeshes, slots);
        const std::uint64_t faces = facesBefore[end] - facesBefore[first];
        // Strictly greater, so ties keep the earlier moveable, and a level whose moveables have no
        // faces gives no result.
        if (faces > mostFaces) {
            most = m;
            mostFaces = faces;
        }
    }
    return most;
}

World DecodeLoneMoveable(const trLevel& level, std::size_t moveable, ProblemList& problemList,
                         const AnimationTick& at) {
    WorldProblems problems(problemList);
    World world;
    world.pageCount = LevelPageCount(level);
    // The world has one room even when it is returned early below.
    world.rooms.resize(1);
    if (moveable >= Held(level.moveables, level.numMoveables)) return world;

    const MeshBlock meshes(level, problems);
    MoveablePoser poser(level, meshes, problems);
    const std::int32_t pose = poser.PoseOf(moveable, world.poses);
    if (pose == kMarker) return world;

    MoveablePose& posed = world.poses[static_cast<std::size_t>(pose)];
    const MoveableAnimations animations = DecodeAnimations(level, AnimationRanges(level), moveable, problems);
    // The resting pose's animation index is size_t(-1), never below the clip count, so it keeps
    // the poser's resting transforms.
    if (at.animation < animations.clips.size()) {
        PoseScratch scratch;
        std::vector<Affine> matrices;
        PoseAtTick(animations, at.animation, at.tick, scratch, matrices);
        for (PosedMesh& mesh : posed.meshes) mesh.transform = matrices[mesh.part];
        posed.parts = std::move(matrices);
    }

    ItemPlacement item;
    item.type = static_cast<std::int16_t>(level.moveables[moveable].objectId);
    item.moveable = static_cast<std::int32_t>(moveable);
    item.pose = pose;
    world.items.push_back(item);
    world.bounds.Add(item.position);

    const FaceTextures textures(level, world.pageCount);
    world.meshes.resize(meshes.Count());
    std::vector<bool> decoded(world.meshes.size(), false);
    for (const PosedMesh& part : posed.meshes) {
        // Several parts can share a mesh; each is decoded once, and meshes the pose does not use
        // stay default in world.meshes.
        if (decoded[part.mesh]) continue;
        decoded[part.mesh] = true;
        world.meshes[part.mesh] = DecodeMesh(meshes.Bytes(), meshes.Record(part.mesh), part.mesh, textures, problems);
    }
    world.textures = textures.Table();
    return world;
}

}  // namespace world
