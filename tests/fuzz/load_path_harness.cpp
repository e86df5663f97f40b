#include "load_path_harness.h"

#include <memory>
#include <new>
#include <vector>

#include "checking_device.h"
#include "level/load_level_bytes.h"
#include "objects/level_scene.h"
#include "render/dx_device8.h"
#include "render/dx_main.h"
#include "render/frame_work_budget.h"
#include "world/decode_world.h"

namespace load_path {

RunSummary RunLoadPath(const std::uint8_t* data, std::size_t size) {
    RunSummary summary;
    checking_d3d::SetRefuse32BitTextures(size > 0 && (data[0] & 1) != 0);
    checking_d3d::ResetStatistics();
    {
        // The checking device stands in for the OpenGL one.
        dxMain main(Direct3DSettings{.refuseA8R8G8B8 = size > 0 && (data[0] & 1) != 0},
                    checking_d3d::CreateCheckingDirect3D);
        std::unique_ptr<dxDevice8> device;
        if (FAILED(main.InitDirect3D()) || FAILED(main.MakeDevice(nullptr, true, &device)))
            checking_d3d::Fault("the checking device could not be made");

        auto level = std::make_unique<trLevel>();
        LevelScene scene;
        try {
            LoadProblems problems;
            summary.opened = LoadLevelBytes({data, size}, level.get(), &problems) == 1;
        } catch (const std::bad_alloc&) {
            // Thrown only once the file is open; the command stops there.
            summary.opened = true;
            summary.outOfMemory = true;
        }
        if (!summary.outOfMemory) {
            try {
                BuildLevelScene(level.get(), &main, device.get(), &scene);
                ProblemList worldProblems;
                summary.rooms = static_cast<int>(DecodeWorld(*level, scene.meshes.get(), &worldProblems).rooms.size());
            } catch (const std::bad_alloc&) {
                summary.outOfMemory = true;
            }
        }
        summary.meshes = scene.meshes ? scene.meshes->GetCount() : 0;
        summary.moveables = static_cast<int>(scene.moveables.size());
        summary.staticMeshes = static_cast<int>(scene.staticMeshes.size());
        // Every object is drawn once, in the viewer's view, all of them
        // within the bound the viewer puts on one frame's work: a file of a
        // few KB can name thousands of objects over one mesh of thousands
        // of faces, and drawing them all would take minutes without reaching
        // new code. A 32nd of the viewer's bound (16384 small polygons, or
        // 16 that fill the screen): under the fuzzer's sanitizers and
        // coverage every polygon costs many times what it costs in the
        // viewer, and more copies of the same polygons reach nothing new.
        device->SetProjection(1.0f, 3000.0f, 1.0f, 0.785398185f);
        device->SetEyePoint(0.0f, 0.0f, 700.0f);
        device->SetLookAtPoint(0.0f, 0.0f, 0.0f);
        FrameWorkBudget budget(FrameWorkBudget::kFrameLimit / 32);
        BoundedDrawing bounded(device.get(), &budget);
        for (auto& moveable : scene.moveables) {
            if (budget.Exhausted()) break;
            moveable->Draw(device.get(), 3, -2, 1, 2, 6);
        }
        for (auto& staticMesh : scene.staticMeshes) {
            if (budget.Exhausted()) break;
            staticMesh->Draw(device.get(), -3, 2, 2, 1, 6);
        }
        summary.textures = checking_d3d::GetStatistics().textures;
        summary.draws = checking_d3d::GetStatistics().draws;
    }
    if (checking_d3d::LiveObjects() != 0)
        checking_d3d::Fault("device objects left unreleased", checking_d3d::LiveObjects());
    return summary;
}

}  // namespace load_path
