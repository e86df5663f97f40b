#include "frame_benchmarks.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "frame_floor.h"
#include "objects/selected_object_frame.h"
#include "render/frame_work_budget.h"

namespace {

// The large level opened once for both frame benchmarks, on first use.
class FrameScene {
public:
    FrameScene(const BenchLevelFile& file, OffscreenDevice* viewer) : viewer_(viewer) {
        if (!OpenLevel(file.path.c_str(), viewer, &opened_)) return;
        const Lista_Mesh* meshes = opened_.scene.meshes.get();
        int most = -1;
        for (const auto& moveable : opened_.scene.moveables) {
            int polygons = 0;
            for (int32_t position : moveable->GetMeshIndices()) {
                if (const dxBufferTextura* buffer = meshes ? meshes->GetBuffer(position) : nullptr)
                    polygons += buffer->GetPolygonCount();
            }
            if (polygons > most) {
                most = polygons;
                moveable_ = moveable.get();
            }
        }
        if (moveable_ == nullptr) return;
        floor_ = std::make_unique<FrameFloor>(opened_, *moveable_, viewer_);
        DrawFrame();  // the first draw moves the textures and vertices to GL
    }

    bool Ready() const { return floor_ != nullptr; }
    OffscreenDevice* Viewer() { return viewer_; }
    FrameFloor& Floor() { return *floor_; }

    // FormPaint with the moveable selected and the camera at its start,
    // within the bound on one frame's work.
    void DrawFrame() {
        FrameWorkBudget budget;
        DrawSelectedObjectFrame(viewer_->Device(), moveable_, nullptr, CameraValues{}, &budget);
    }

private:
    OffscreenDevice* viewer_;
    LoadedLevel opened_;
    trMoveableD3D* moveable_ = nullptr;
    std::unique_ptr<FrameFloor> floor_;
};

void DrawMoveable(benchmark::State& state, std::shared_ptr<FrameScene> scene) {
    if (!scene->Ready()) {
        state.SkipWithError("the large level has no moveable to draw");
        return;
    }
    for (auto _ : state) scene->DrawFrame();
    state.counters["polygons"] = scene->Floor().PolygonCount();
}

// Shares of the picture the moveable covers and of the pixels where the
// floor's frame equals the device's, so a floor that drew something else
// shows at once.
void ComparePictures(benchmark::State& state, FrameScene& scene) {
    // Only this frame is read back: the frames measured are not.
    IDirect3DDevice8* d3dDevice = scene.Viewer()->Device()->GetD3DDevice();
    d3dDevice->KeepFrontBufferPixels(TRUE);
    scene.DrawFrame();
    UINT width = 0, height = 0;
    std::vector<DWORD> device;
    const HRESULT read = d3dDevice->GetFrontBufferPixels(&width, &height, &device);
    d3dDevice->KeepFrontBufferPixels(FALSE);
    if (FAILED(read)) return;
    const std::vector<std::uint32_t>& floor = scene.Floor().Pixels();
    if (floor.size() != device.size() || device.empty()) return;
    size_t covered = 0, same = 0;
    for (UINT row = 0; row < height; ++row) {
        for (UINT column = 0; column < width; ++column) {
            const DWORD shown = device[static_cast<size_t>(row) * width + column] & 0xFFFFFF;
            const std::uint32_t drawn = floor[static_cast<size_t>(height - 1 - row) * width + column] & 0xFFFFFF;
            covered += shown != 0xFFFFFF;
            same += shown == drawn;
        }
    }
    state.counters["covered%"] = 100.0 * static_cast<double>(covered) / static_cast<double>(device.size());
    state.counters["same%"] = 100.0 * static_cast<double>(same) / static_cast<double>(device.size());
}

void DrawFloor(benchmark::State& state, std::shared_ptr<FrameScene> scene) {
    if (!scene->Ready()) {
        state.SkipWithError("the large level has no moveable to draw");
        return;
    }
    FrameFloor& floor = scene->Floor();
    floor.Begin();
    for (auto _ : state) floor.DrawFrame();
    floor.End();
    ComparePictures(state, *scene);
    state.counters["polygons"] = floor.PolygonCount();
    state.counters["pages"] = floor.PageCount();
}

// Made when a frame benchmark first runs, so a filter that skips them
// does not pay for opening the level.
class LazyScene {
public:
    LazyScene(const BenchLevelFile& file, OffscreenDevice* viewer) : file_(file), viewer_(viewer) {}
    std::shared_ptr<FrameScene> Get() {
        if (!scene_) scene_ = std::make_shared<FrameScene>(file_, viewer_);
        return scene_;
    }

private:
    const BenchLevelFile& file_;
    OffscreenDevice* viewer_;
    std::shared_ptr<FrameScene> scene_;
};

}  // namespace

void RegisterFrameBenchmarks(const BenchLevelFiles& files, OffscreenDevice* viewer) {
    auto lazy = std::make_shared<LazyScene>(files.Large(), viewer);
    benchmark::RegisterBenchmark(bench_names::kFrameMoveable,
                                 [lazy](benchmark::State& state) { DrawMoveable(state, lazy->Get()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(bench_names::kFrameFloor,
                                 [lazy](benchmark::State& state) { DrawFloor(state, lazy->Get()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
