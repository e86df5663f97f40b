/*
 * Builds a world holding one room and one placement of a single static mesh. It bounds-checks the
 * static index, walks the mesh block with MeshBlock to resolve the record's mesh slot, and decodes
 * only that mesh into its block position. It then records the placement and the texture table.
 * Problems reach the caller's list through WorldProblems.
 */
#include "lone_static.h"

#include <string>

#include "face_textures.h"
#include "level_reading.h"
#include "mesh_block.h"
#include "mesh_decoder.h"

namespace world {

World DecodeLoneStatic(const trLevel& level, std::size_t staticMesh, ProblemList& problemList) {
    WorldProblems problems(problemList);
    World world;
    world.pageCount = LevelPageCount(level);
    world.rooms.resize(1);
    // Room 0 is made before any early return, so even a bad index yields a world with its one
    // empty room.
    if (staticMesh >= reading::Held(level.staticMeshes, level.numStaticMeshes)) return world;

    const MeshBlock meshes(level, problems);
    const std::int32_t position = meshes.PositionOfSlot(
        level.staticMeshes[staticMesh].mesh, [&] { return "static mesh " + std::to_string(staticMesh); }, problems);
    if (position < 0) return world;

    const FaceTextures textures(level, world.pageCount);
    // The mesh list is sized to the whole block so that the placement's mesh index equals the
    // block position; only that one entry is decoded and the rest stay default.
    world.meshes.resize(meshes.Count());
    const auto mesh = static_cast<std::uint32_t>(position);
    world.meshes[mesh] = DecodeMesh(meshes.Bytes(), meshes.Record(mesh), mesh, textures, problems);
    StaticPlacement placement;
    placement.staticMesh = static_cast<std::uint32_t>(staticMesh);
    placement.mesh = mesh;
    placement.colourWord = 0x7FFF;
    world.statics.push_back(placement);
    // The bounds take only the placement's position, left at its default, not the mesh's extent.
    world.bounds.Add(placement.position);
    world.textures = textures.Table();
    return world;
}

}  // namespace world
