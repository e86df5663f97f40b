#include "static_placement.h"

#include <string>
#include <unordered_map>

#include "colour15.h"
#include "level_reading.h"
#include "level/record_offsets.h"

namespace world {

using reading::Held;
using reading::S32;
using reading::U16;

void PlaceStatics(const trLevel& level, const MeshBlock& meshes, World& world, WorldProblems& problems) {
    // Static meshes by id, the first of each id, built once.
    const std::size_t staticMeshCount = Held(level.staticMeshes, level.numStaticMeshes);
    std::unordered_map<std::uint32_t, std::uint32_t> byId;
    byId.reserve(staticMeshCount);
    for (std::size_t k = 0; k < staticMeshCount; ++k)
        byId.emplace(level.staticMeshes[k].id, static_cast<std::uint32_t>(k));
    // A static mesh's mesh, looked up once.
    std::unordered_map<std::uint32_t, std::int32_t> positionOf;

    for (std::size_t r = 0; r < world.rooms.size(); ++r) {
        const trRoom& room = level.rooms[r];
        const std::size_t statics = Held(room.statics, room.numStatics);
        for (std::size_t s = 0; s < statics; ++s) {
            const std::uint8_t* bytes = room.statics[s].bytes;
            const std::uint16_t meshId = U16(bytes, static_record::kMeshId);
            const auto found = byId.find(meshId);
            if (found == byId.end()) {
                problems.Report(problem::kStaticMeshIdMissing, [&] {
                    return "room " + std::to_string(r) + ", static " + std::to_string(s) + ": no static mesh with id " +
                           std::to_string(meshId);
                });
                continue;
            }
            auto [known, inserted] = positionOf.emplace(found->second, -1);
            if (inserted) {
                const std::uint32_t staticMesh = found->second;
                known->second = meshes.PositionOfSlot(
                    level.staticMeshes[staticMesh].mesh, [&] { return "static mesh " + std::to_string(staticMesh); },
                    problems);
            }
            // A mesh that does not resolve was reported with its static mesh.
            if (known->second < 0) continue;

            StaticPlacement placement;
            placement.room = static_cast<std::uint32_t>(r);
            placement.indexInRoom = static_cast<std::uint32_t>(s);
            placement.staticMesh = found->second;
            placement.mesh = static_cast<std::uint32_t>(known->second);
            placement.position = Vec3{static_cast<float>(S32(bytes, static_record::kX)),
                                      static_cast<float>(S32(bytes, static_record::kY)),
                                      static_cast<float>(S32(bytes, static_record::kZ))};
            placement.rotation = U16(bytes, static_record::kRotation);
            placement.colourWord = U16(bytes, static_record::kColour);
            placement.transform = Translation(placement.position) * RotationY(AngleRadians(placement.rotation, 65536));
            placement.colour = Colour15(placement.colourWord);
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
