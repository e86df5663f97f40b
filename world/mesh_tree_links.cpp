/*
 * Reads how each mesh of a moveable after the first hangs off its parent. Mesh i takes four
 * consecutive words of the level's mesh tree array, starting at the moveable's meshTree plus 4
 * times (i - 1), as one MeshTreeLink. Reading stops at the first group that runs past the array,
 * and that group is reported.
 */
#include "mesh_tree_links.h"

#include <cstdint>
#include <string>

#include "level/mesh_problem_kinds.h"
#include "level_reading.h"

namespace world {

std::vector<MeshTreeLink> ReadMeshTreeLinks(const trLevel& level, std::size_t moveable, std::size_t meshCount,
                                            WorldProblems& problems) {
    // The moveable index is not checked here; the caller must pass one the level holds.
    const trMoveable& m = level.moveables[moveable];
    const std::size_t treeWords = reading::Held(level.meshTrees, level.numMeshTrees);
    std::vector<MeshTreeLink> links;
    // One link for each mesh after the first; zero meshes gives none.
    links.reserve(meshCount > 0 ? meshCount - 1 : 0);
    for (std::size_t i = 1; i < meshCount; ++i) {
        // The sum is taken in 64 bits so it cannot wrap; for meshTree 10 and mesh 3, words 18 to
        // 21 are read, which needs at least 22 words.
        const std::uint64_t t = std::uint64_t{m.meshTree} + 4 * (i - 1);
        if (t + 4 > treeWords) {
            problems.Report(mesh_problem::kMeshTreeMissing, [&] {
                return "moveable " + std::to_string(moveable) + ", mesh " + std::to_string(i) + ": words " +
                       std::to_string(t) + " to " + std::to_string(t + 3) + " of " + std::to_string(treeWords);
            });
            break;
        }
        // The first word is kept as stored, and the other three are converted to int32.
        links.push_back(MeshTreeLink{level.meshTrees[t], static_cast<std::int32_t>(level.meshTrees[t + 1]),
                                     static_cast<std::int32_t>(level.meshTrees[t + 2]),
                                     static_cast<std::int32_t>(level.meshTrees[t + 3])});
    }
    return links;
}

}  // namespace world
