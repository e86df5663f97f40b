/*
 * Opens the large level once, on the first run of any of three benchmarks, and keeps it drawn in
 * an offscreen context that all three share. Each orbit frame turns the camera, asks the pacing
 * which detail to draw, draws into the frame surface at that size, reports the draw time back to
 * the pacing and scales the result into the window surface. The copy benchmarks only repeat that
 * last scaling at a fixed detail. Every method makes the context current before its GL calls, and
 * the destructor frees GL objects only while it is current.
 */
#include "orbit_benchmarks.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "level_view/frame_pacing.h"
#include "world_render/offscreen_context.h"
#include "world_render/prepared_level.h"
#include "world_render/render_surface.h"
#include "world_render/world_renderer.h"

namespace {

// The window the pacing draws for; each frame's own size comes from DetailSize at the chosen
// detail.
constexpr int kWindowWidth = 1280, kWindowHeight = 720;
// A turn a frame: a drag of a few pixels, as orbiting by hand.
constexpr float kTurnPerFrame = 0.03f;

// Seconds on the steady clock, used only as differences between two readings.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class OrbitScene {
public:
    // Each failing step returns early and leaves the later members null; Register checks Error()
    // before a benchmark runs on the scene.
    OrbitScene(const BenchLevelFile& file, OffscreenDevice* viewer) {
        LoadedLevel opened;
        if (!OpenLevel(file.path.c_str(), viewer, &opened)) {
            error_ = "the large level cannot be opened";
            return;
        }
        context_ = world_render::OffscreenContext::Create(&error_);
        if (!context_) return;
        renderer_ = world_render::WorldRenderer::Create(&error_);
        if (!renderer_) return;
        world_render::PreparedLevel prepared = world_render::PrepareLevel(opened.level);
        renderer_->Upload(prepared.world, prepared.pages, prepared.problems);
        // The starting view is framed for the window's aspect, 1280 / 720, about 1.78.
        camera_ =
            world_render::StartingCamera(renderer_->WorldBounds(), static_cast<float>(kWindowWidth) / kWindowHeight);
        if (!window_.Bind(kWindowWidth, kWindowHeight)) error_ = "no framebuffer of 1280 x 720";
    }
    // The renderer and both surfaces are released while the context is current, by reset and by
    // assigning empty surfaces; when it cannot be made current they are left to the member
    // destructors.
    ~OrbitScene() {
        if (context_ && context_->MakeCurrent()) {
            renderer_.reset();
            frame_ = world_render::RenderSurface();
            window_ = world_render::RenderSurface();
        }
    }

    const std::string& Error() const { return error_; }

    // One frame of the orbit, drawn whole and shown; its detail.
    level_view::FrameDetail Step() {
        context_->MakeCurrent();
        camera_.yaw += kTurnPerFrame;
        const double now = Now();
        // The pacing is told the view is moving before it picks a detail, so it picks as it would
        // while the user drags.
        pacing_.Moved(now);
        const level_view::FrameDetail detail = pacing_.NextDetail(now);
        const level_view::PictureSize size = level_view::DetailSize(kWindowWidth, kWindowHeight, detail);
        frame_.Bind(size.width, size.height);
        renderer_->Draw(camera_, size.width, size.height, world_render::ViewState{});
        // Waits for the GPU, so the span given to FrameTimed covers the drawing itself and not
        // just the issuing of its commands.
        glFinish();
        // Only the draw is timed for the pacing; the scaling to the window comes after and is left
        // out.
        pacing_.FrameTimed(detail, Now() - now);
        frame_.ScaleInto(window_);
        // The iteration's time includes the scaling as well.
        glFinish();
        return detail;
    }

    // A finished frame of `detail` copied to the window's size.
    void Copy(level_view::FrameDetail detail) {
        // The frame surface is bound at the detail's size and scaled up without a new draw, so
        // only the copy is timed.
        context_->MakeCurrent();
        const level_view::PictureSize size = level_view::DetailSize(kWindowWidth, kWindowHeight, detail);
        frame_.Bind(size.width, size.height);
        frame_.ScaleInto(window_);
        glFinish();
    }

private:
    std::unique_ptr<world_render::OffscreenContext> context_;
    std::unique_ptr<world_render::WorldRenderer> renderer_;
    world_render::RenderSurface frame_, window_;
    world_render::ViewCamera camera_;
    level_view::FramePacing pacing_;
    std::string error_;
};

// Builds the scene on the first Get and hands the same one to every later caller, so a benchmark
// filtered out never opens the level.
class LazyOrbit {
public:
    LazyOrbit(const BenchLevelFile& file, OffscreenDevice* viewer) : file_(file), viewer_(viewer) {}
    std::shared_ptr<OrbitScene> Get() {
        if (!scene_) scene_ = std::make_shared<OrbitScene>(file_, viewer_);
        return scene_;
    }

private:
    // Held by reference: the level file must outlive this object.
    const BenchLevelFile& file_;
    OffscreenDevice* viewer_;
    std::shared_ptr<OrbitScene> scene_;
};

void Orbit(benchmark::State& state, OrbitScene& scene) {
    // Frames counted by the detail's value: 0 full, 1 half and 2 quarter, as the counters below
    // read them.
    std::array<double, 3> details{};
    const double start = Now();
    for (auto _ : state) ++details[static_cast<std::size_t>(scene.Step())];
    const double seconds = Now() - start;
    const double frames = details[0] + details[1] + details[2];
    // Frames over the whole loop's wall time; for example, 600 frames in 5 s give 120 fps. Each
    // ratio is 0 when nothing was timed.
    state.counters["fps"] = seconds > 0 ? frames / seconds : 0.0;
    state.counters["full%"] = frames > 0 ? 100.0 * details[0] / frames : 0.0;
    state.counters["half%"] = frames > 0 ? 100.0 * details[1] / frames : 0.0;
    state.counters["quarter%"] = frames > 0 ? 100.0 * details[2] / frames : 0.0;
}

void CopyFull(benchmark::State& state, OrbitScene& scene) {
    for (auto _ : state) scene.Copy(level_view::FrameDetail::Full);
}

void CopyQuarter(benchmark::State& state, OrbitScene& scene) {
    for (auto _ : state) scene.Copy(level_view::FrameDetail::QuarterPixels);
}

// Real time is reported because the GPU's work does not show in this thread's CPU time.
void Register(const char* name, std::shared_ptr<LazyOrbit> lazy, void (*run)(benchmark::State&, OrbitScene&)) {
    benchmark::RegisterBenchmark(name,
                                 [lazy, run](benchmark::State& state) {
                                     const std::shared_ptr<OrbitScene> scene = lazy->Get();
                                     if (!scene->Error().empty()) {
                                         state.SkipWithError(scene->Error().c_str());
                                         return;
                                     }
                                     run(state, *scene);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace

void RegisterOrbitBenchmarks(const BenchLevelFiles& files, OffscreenDevice* viewer) {
    // One lazy scene shared by all three benchmarks, so the level is opened and uploaded once.
    auto lazy = std::make_shared<LazyOrbit>(files.Large(), viewer);
    Register(bench_names::kLevelViewOrbit, lazy, Orbit);
    Register(bench_names::kLevelViewCopy, lazy, CopyFull);
    Register(bench_names::kLevelViewScaledCopy, lazy, CopyQuarter);
}
