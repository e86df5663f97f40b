#include "level_scene.h"

#include <algorithm>
#include <string>

#include "level/mesh_block_bytes.h"
#include "model_problem_kinds.h"
#include "parse_mesh_data.h"

namespace {

// Meshes of all moveables together; a real level has a few thousand.
constexpr size_t kSkeletonMeshBudget = size_t{1} << 16;

// With `dataOnly` no device is used and the pages are only checked.
void Build(trLevel* level, dxMain* main, dxDevice8* device, bool dataOnly, LevelScene* out,
           const LevelSceneHooks& hooks) {
    if (out == nullptr) return;
    out->Clear();
    if (level == nullptr) return;

    ProblemList problems;
    out->meshes = ParseLevelMeshes(*level, problems);
    if (hooks.meshesParsed) hooks.meshesParsed(out->meshes ? out->meshes->GetCount() : 0);

    out->textures = std::make_unique<trTextura>(level);
    if (dataOnly) {
        out->textures->Check32BitData(problems);
    } else {
        const bool use32Bit = main != nullptr && main->SupportsTextureFormat(D3DFMT_A8R8G8B8);
        if (hooks.beforePages) hooks.beforePages(use32Bit);
        if (use32Bit) {
            out->textures->Create32BitPages(device, &problems);
        } else {
            out->textures->Create16BitPages(device, &problems);
        }
    }

    if (out->meshes) out->meshes->BuildMeshBuffers(device, out->textures.get(), *level, &problems);

    const Lista_Mesh* meshes = out->meshes.get();
    const size_t moveableCount = HeldCount(level->moveables, level->numMoveables);
    out->moveables.reserve(moveableCount);
    size_t skeletonMeshes = 0;
    for (size_t i = 0; i < moveableCount; ++i) {
        auto moveable = std::make_unique<trMoveableD3D>(level, static_cast<int32_t>(i), meshes);
        // Every moveable may claim 65535 meshes, each costing an index and an
        // offset: past the budget a moveable stays unbuilt and draws nothing.
        const size_t claimed = level->moveables[i].numMeshes;
        if (skeletonMeshes + claimed > kSkeletonMeshBudget) {
            problems.Add(model_problem::kSkeletonBudgetSpent, [&] { return "moveable " + std::to_string(i); });
        } else {
            skeletonMeshes += claimed;
            // However many polygons its meshes draw: the frame that draws it
            // is bounded by its work (render/frame_work_budget.h).
            moveable->BuildSkeleton(&problems);
        }
        out->moveables.push_back(std::move(moveable));
    }
    const size_t staticCount = HeldCount(level->staticMeshes, level->numStaticMeshes);
    out->staticMeshes.reserve(staticCount);
    for (size_t i = 0; i < staticCount; ++i) {
        auto staticMesh = std::make_unique<trStaticMeshD3D>(level, static_cast<int32_t>(i), meshes);
        staticMesh->FindMesh(&problems);
        out->staticMeshes.push_back(std::move(staticMesh));
    }
    out->problems = std::move(problems);
}

}  // namespace

std::unique_ptr<Lista_Mesh> ParseLevelMeshes(const trLevel& level, ProblemList& problems) {
    std::unique_ptr<Lista_Mesh> meshes;
    const uint32_t meshBytes = MeshBlockBytes(level, problems);
    ParseMeshData(reinterpret_cast<const uint8_t*>(level.meshData.data()), meshBytes, &meshes, &problems);
    return meshes;
}

void LevelScene::Clear() {
    problems.Clear();
    staticMeshes.clear();
    moveables.clear();
    textures.reset();
    meshes.reset();
}

void BuildLevelScene(trLevel* level, dxMain* main, dxDevice8* device, LevelScene* out, const LevelSceneHooks& hooks) {
    Build(level, main, device, false, out, hooks);
}

void BuildLevelData(trLevel* level, LevelScene* out) {
    Build(level, nullptr, nullptr, true, out, {});
}
