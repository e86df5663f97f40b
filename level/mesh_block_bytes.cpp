#include "mesh_block_bytes.h"

#include <algorithm>
#include <string>

#include "mesh_problem_kinds.h"

std::uint32_t MeshBlockBytes(const trLevel& level, ProblemList& problems) {
    // The mesh words come out of the level data block, so they cannot be
    // more than it holds, whatever the count says.
    const std::uint64_t claimed = static_cast<std::uint64_t>(level.numMeshData) * 2;
    const std::uint64_t held =
        std::min<std::uint64_t>(HeldCount(level.meshData, level.numMeshData) * std::uint64_t{2}, level.levelDataSize);
    if (claimed <= held) return static_cast<std::uint32_t>(claimed);
    problems.Add(mesh_problem::kMeshBlockTooLong,
                 [&] { return std::to_string(claimed) + " bytes claimed, " + std::to_string(held) + " present"; });
    return static_cast<std::uint32_t>(held);
}
