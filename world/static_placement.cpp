/*
 * Turns each room's stored statics into entries of world.statics. A static whose id names no
 * static mesh is reported and skipped. Each static mesh's mesh position is resolved through the
 * MeshBlock once and cached, so a static mesh shared by many statics is resolved and reported only
 * once. Each placement keeps its room and its place in the room, and carries a transform built
 * from the stored position and Y rotation. The walk stops for good at kMostPlacements placements,
 * with one problem.
 */
#include "static_placement.h"

#include <string>
#include <unordered_map>

#include "colour15.h"

namespace world {

// level.rooms must hold at least world.rooms.size() rooms, since the same r indexes both.
void PlaceStatics(const records::LevelRecords& level, const MeshBlock& meshes, World& world, WorldProblems& problems) {
    // A static mesh's mesh, looked up once.
    std::unordered_map<std::uint32_t, std::int32_t> positionOf;

    for (std::size_t r = 0; r < world.rooms.size(); ++r) {
        const records::RecordArray<records::RoomStatic>& statics = level.rooms[r].statics;
        for (std::size_t s = 0; s < statics.size(); ++s) {
            const records::RoomStatic stored = statics[s];
            const std::optional<std::uint32_t> staticMesh = level.StaticMeshOfId(stored.meshId);
            if (!staticMesh) {
                problems.Report(problem::kStaticMeshIdMissing, [&] {
                    return "room " + std::to_string(r) + ", static " + std::to_string(s) + ": no static mesh with id " +
                           std::to_string(stored.meshId);
                });
                continue;
            }
            // Emplacing -1 marks the static mesh as seen; only the first static of that static
            // mesh runs PositionOfSlot, and later ones reuse the cached value, a negative one
            // included.
            auto [known, inserted] = positionOf.emplace(*staticMesh, -1);
            if (inserted) {
                known->second = meshes.PositionOfSlot(
                    level.staticMeshes[*staticMesh].mesh, [&] { return "static mesh " + std::to_string(*staticMesh); },
                    problems);
            }
            // A mesh that does not resolve was reported with its static mesh.
            if (known->second < 0) continue;

            StaticPlacement placement;
            placement.room = static_cast<std::uint32_t>(r);
            placement.indexInRoom = static_cast<std::uint32_t>(s);
            placement.staticMesh = *staticMesh;
            placement.mesh = static_cast<std::uint32_t>(known->second);
            placement.position = Vec3{static_cast<float>(stored.position.x), static_cast<float>(stored.position.y),
                                      static_cast<float>(stored.position.z)};
            placement.rotation = stored.rotation;
            placement.colourWord = stored.colour;
            // The rotation about Y acts first, then the translation. At 65536 a turn, a stored
            // rotation of 16384 is a quarter turn.
            placement.transform = Translation(placement.position) * RotationY(AngleRadians(placement.rotation, 65536));
            placement.colour = Colour15(placement.colourWord);
            // The check comes before the push, so the static that would exceed the limit is
            // reported together with all after it. Returning ends both loops, so this problem is
            // reported once.
            if (world.statics.size() == kMostPlacements) {
                problems.Report(problem::kStaticsPastLimit, [&] {
                    return "room " + std::to_string(r) + ", static " + std::to_string(s) + " and those after it; " +
                           std::to_string(kMostPlacements) + " held";
                });
                return;
            }
            world.statics.push_back(placement);
        }
    }
}

}  // namespace world
