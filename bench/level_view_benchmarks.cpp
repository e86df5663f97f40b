#include "level_view_benchmarks.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "flat_world.h"
#include "inside_viewpoints.h"
#include "level_view/highlight_overlay.h"
#include "level_view/marker_shapes.h"
#include "level_view/outline_drawer.h"
#include "level_view/route_lines.h"
#include "route_benchmarks.h"
#include "level_view/square_tints.h"
#include "world/hidden_data_decoder.h"
#include "world/animation_decoder.h"
#include "world/item_animation.h"
#include "world_render/headless_world_view.h"
#include "world_render/offscreen_context.h"
#include "world_render/page_array.h"
#include "world_render/prepared_level.h"
#include "world_render/render_surface.h"
#include "world_render/room_visibility.h"
#include "world_render/world_renderer.h"

namespace {

// The route drawn: one a user could walk, or the scattered worst case.
enum class BenchRoute { Walked, Scattered };

constexpr int kFrameWidth = 1280, kFrameHeight = 720;
// Frames inside rooms are drawn at the window's usual size.
constexpr int kInsideWidth = 1024, kInsideHeight = 768;

// The large level opened once, and the level view's own context with its
// world uploaded, for all three benchmarks; with the floor's buffer of the
// same triangles in world coordinates, drawn by a program of the same
// shader with the same page array.
class LevelViewScene {
public:
    LevelViewScene(const BenchLevelFile& file, OffscreenDevice* viewer) : file_(file) {
        if (!OpenLevel(file.path.c_str(), viewer, &opened_)) {
            error_ = "the large level cannot be opened";
            return;
        }
        context_ = world_render::OffscreenContext::Create(&error_);
        if (!context_) return;
        renderer_ = world_render::WorldRenderer::Create(&error_);
        floorShader_ = world_render::WorldShader::Create(&error_);
        marksDrawer_ = level_view::OutlineDrawer::Create(&error_);
        for (Routed& routed : routes_) routed.drawer = level_view::OutlineDrawer::Create(&error_);
        if (!renderer_ || !floorShader_ || !marksDrawer_ || !routes_[0].drawer || !routes_[1].drawer) return;
        Upload();
        camera_ =
            world_render::StartingCamera(renderer_->WorldBounds(), static_cast<float>(kFrameWidth) / kFrameHeight);
        if (!surface_.Bind(kFrameWidth, kFrameHeight)) error_ = "no framebuffer of 1280 x 720";
        MakeFloor();
    }
    ~LevelViewScene() {
        if (context_ && context_->MakeCurrent()) {
            renderer_.reset();
            floorShader_.reset();
            marksDrawer_.reset();
            for (Routed& routed : routes_) routed.drawer.reset();
            floorArray_.Reset();
            floorVertices_.Reset();
            floorFaces_.Reset();
            floorAnimated_.Reset();
            floorPages_.Reset();
            surface_ = world_render::RenderSurface();
            insideSurface_ = world_render::RenderSurface();
        }
    }

    const std::string& Error() const { return error_; }

    // Decode and upload; returns the triangles of the whole level.
    std::size_t Upload() {
        world_render::PreparedLevel prepared = world_render::PrepareLevel(opened_.level);
        context_->MakeCurrent();
        renderer_->Upload(prepared.world, prepared.pages, prepared.problems);
        glFinish();
        // Kept as the window's document keeps it, not copied.
        world_ = std::move(prepared.world);
        return renderer_->Triangles();
    }

    void BindSurface() {
        context_->MakeCurrent();
        surface_.Bind(kFrameWidth, kFrameHeight);
    }
    const world_render::BoundedFrame& Frame() const { return renderer_->Frame(); }
    // Binds the picture of the frames inside rooms; false when there is
    // no viewpoint `viewpoint` or no such picture.
    bool BindInside(std::size_t viewpoint) {
        context_->MakeCurrent();
        return viewpoint < InsideCameras().size() && insideSurface_.Bind(kInsideWidth, kInsideHeight);
    }
    // The frame from viewpoint `viewpoint`, as the window draws it, through
    // the openings or every room in the frustum.
    world_render::FrameCounts DrawInside(std::size_t viewpoint, bool throughOpenings) {
        world_render::ViewToggles toggles;
        toggles.throughOpenings = throughOpenings;
        const world_render::FrameCounts counts =
            renderer_->Draw(InsideCameras()[viewpoint], kInsideWidth, kInsideHeight, world_render::ViewState{toggles});
        glFinish();
        return counts;
    }
    // Every item with an animation placed at `seconds` of its first one,
    // as the window's "Animate items" places them before each frame.
    void AnimateItems(double seconds) {
        if (!animated_) {
            animated_ = std::make_unique<world::ItemAnimation>(
                world_, [this](std::size_t moveable) { return world::DecodeAnimations(opened_.level, moveable); });
        }
        animated_->PlaceAt(world_, seconds, [this](std::size_t item, const std::vector<world::Affine>& parts) {
            renderer_->PlaceItem(item, parts);
        });
    }
    std::size_t AnimatedItems() const { return animated_ && !animated_->empty() ? 1 : 0; }

    // The faces alone, as the floor draws them: no sprites.
    world_render::FrameCounts DrawFrame() {
        const world_render::FrameCounts counts = DrawFaces();
        glFinish();
        return counts;
    }
    // The frame's clear and state for opaque one-sided faces, then every
    // triangle in one draw.
    void DrawFloor() {
        glViewport(0, 0, kFrameWidth, kFrameHeight);
        glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
        glDepthMask(GL_TRUE);
        glClearColor(world_render::kBackgroundGrey, world_render::kBackgroundGrey, world_render::kBackgroundGrey, 1.0f);
        glClearDepth(0.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_GREATER);
        glFrontFace(GL_CW);
        glEnable(GL_CULL_FACE);
        floorShader_->Use();
        floorShader_->SetViewProjection(world_render::ViewProjection(camera_, kFrameWidth, kFrameHeight));
        floorShader_->SetTextured(true);
        floorShader_->SetAlphaTest(false);
        floorShader_->SetLayerCount(floorLayers_);
        floorShader_->SetShape(world_render::FaceShape::Triangle);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, floorPages_.get());
        world_render::BindWorldBuffers(floorVertices_.get(), floorVertexBytes_, floorFaces_.get(), floorFaceBytes_,
                                       floorAnimated_.get());
        world_render::SetNoInstance();
        glBindVertexArray(floorArray_.get());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(floorCorners_));
        glBindVertexArray(0);
        glFinish();
    }
    // The frame with its sprites, and every marker and the square kinds
    // drawn over it as the window draws them; their lines are made and
    // written into the overlay's buffer once, as the window does when they
    // are switched on.
    std::size_t DrawMarked() {
        if (!marksWritten_) {
            marksWritten_ = true;
            std::vector<level_view::OutlineGroup> marks;
            const world::HiddenData hidden = world::DecodeHiddenData(opened_.level);
            auto tints = level_view::SquareTintLines(hidden, world_, {});
            for (std::size_t k = 0; k < level_view::kSquareKinds; ++k) {
                const level_view::KindColour colour =
                    level_view::SquareKindColour(static_cast<level_view::SquareKind>(k));
                marks.push_back({level_view::OutlineStyle{colour.r, colour.g, colour.b, 2.0f}, std::move(tints[k])});
            }
            std::array<bool, level_view::kMarkerKinds> all;
            all.fill(true);
            for (const level_view::MarkerShape& shape : level_view::MarkerShapes(hidden, all))
                marks.push_back({level_view::OutlineStyle{shape.colour.r / 255.0f, shape.colour.g / 255.0f,
                                                          shape.colour.b / 255.0f, 1.0f},
                                 shape.lines});
            for (const level_view::OutlineGroup& group : marks) markLines_ += group.lines.size();
            marksDrawer_->SetLines(marks);
        }
        renderer_->Draw(camera_, kFrameWidth, kFrameHeight, world_render::ViewState{});
        marksDrawer_->Draw(camera_, kFrameWidth, kFrameHeight);
        glFinish();
        return markLines_;
    }
    // The view frame with a route of 10,000 waypoints drawn over it as
    // the window draws it, so that against the view frame it is what the
    // route adds; its lines made and written into the overlay's buffer
    // once, as the window does when the route changes.
    std::size_t DrawRouted(BenchRoute which) {
        Routed& routed = routes_[static_cast<std::size_t>(which)];
        if (!routed.written) {
            routed.written = true;
            std::vector<level_view::RouteStop> stops;
            const std::vector<route::Waypoint> waypoints =
                which == BenchRoute::Walked ? BenchRouteWaypoints(file_) : ScatteredRouteWaypoints(file_);
            for (const route::Waypoint& waypoint : waypoints)
                stops.push_back({waypoint.position, waypoint.done, waypoint.colour});
            routed.waypoints = stops.size();
            const std::vector<level_view::OutlineGroup> route = level_view::RouteLines(stops, 0);
            for (const level_view::OutlineGroup& group : route) routed.lines += group.lines.size();
            routed.drawer->SetLines(route);
        }
        DrawFaces();
        routed.drawer->Draw(camera_, kFrameWidth, kFrameHeight);
        glFinish();
        return routed.lines;
    }
    std::size_t RouteWaypoints(BenchRoute which) const { return routes_[static_cast<std::size_t>(which)].waypoints; }
    std::size_t RouteLinesWritten(BenchRoute which) const {
        return routes_[static_cast<std::size_t>(which)].drawer->Lines();
    }
    // The smaller levels of every page the floor's array holds, made and
    // written again: what mipmaps add to an upload.
    std::size_t WriteMipmaps() {
        world_render::FillPageMipmaps(floorPageSet_, floorLayerPages_, floorPages_);
        glFinish();
        return floorLayerPages_.size();
    }
    // The walk through the openings from every viewpoint inside, as a
    // frame at 1024 x 768 walks it (the level's rooms read once, as an
    // upload reads them); returns the rooms the walks chose.
    std::size_t WalkInside() {
        if (!visibility_) {
            visibility_ = std::make_unique<world_render::RoomVisibility>(world_, ProblemList::Discarded());
            for (const world::WorldRoom& room : world_.rooms) shownRooms_.push_back(world::RoomShown(room, false));
        }
        std::size_t rooms = 0;
        for (const world_render::ViewCamera& camera : InsideCameras()) {
            visibility_->Walk(camera, kInsideWidth, kInsideHeight, shownRooms_, &seenRooms_);
            rooms += static_cast<std::size_t>(std::count(seenRooms_.begin(), seenRooms_.end(), true));
        }
        return rooms;
    }
    std::size_t FloorTriangles() const { return floorCorners_ / 3; }
    std::vector<std::uint32_t> Pixels() { return surface_.ReadColour(); }

private:
    world_render::FrameCounts DrawFaces() {
        world_render::ViewToggles faces;
        faces.sprites = false;
        return renderer_->Draw(camera_, kFrameWidth, kFrameHeight, world_render::ViewState{faces});
    }

    const std::vector<world_render::ViewCamera>& InsideCameras() {
        if (insideCameras_.empty()) {
            for (const InsideViewpoint& view : InsideViewpoints(opened_.level, world_, kInsideViewpoints)) {
                const auto camera = world_render::CameraLookingAt(
                    view.eye, view.target, base::DegreesToRadians(world_render::kDefaultFovDegrees));
                if (camera) insideCameras_.push_back(*camera);
            }
        }
        return insideCameras_;
    }

    void MakeFloor() {
        const world_render::PreparedLevel prepared = world_render::PrepareLevel(opened_.level);
        const world::World& world = prepared.world;
        const FlatWorld flat = FlattenWorld(world);
        floorCorners_ = flat.triangles.size() * 3;
        floorVertexBytes_ = flat.vertices.size() * sizeof(world_render::WorldVertex);
        floorFaceBytes_ = flat.triangles.size() * sizeof(world_render::FaceRecord);
        floorArray_ = world_render::MakeGlName(world_render::GlKind::VertexArray);
        floorVertices_ = world_render::MakeGlName(world_render::GlKind::Buffer);
        floorFaces_ = world_render::MakeGlName(world_render::GlKind::Buffer);
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, floorVertices_.get());
        glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(floorVertexBytes_), flat.vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, floorFaces_.get());
        glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(floorFaceBytes_), flat.triangles.data(),
                     GL_STATIC_DRAW);
        floorAnimated_ = world_render::MakeGlName(world_render::GlKind::Buffer);
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, floorAnimated_.get());
        glBufferData(GL_SHADER_STORAGE_BUFFER,
                     static_cast<GLsizeiptr>(flat.animatedWords.size() * sizeof(std::uint32_t)),
                     flat.animatedWords.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
        world_render::FillPageArray(prepared.pages, flat.layerPages, &floorPages_, &floorLayers_);
        floorPageSet_ = prepared.pages;
        floorLayerPages_ = flat.layerPages;
    }

    LoadedLevel opened_;

    world::World world_;  // the level as uploaded

    std::unique_ptr<world::ItemAnimation> animated_;
    std::unique_ptr<world_render::OffscreenContext> context_;
    std::unique_ptr<world_render::WorldRenderer> renderer_;
    std::unique_ptr<world_render::WorldShader> floorShader_;
    world_render::GlName floorArray_, floorVertices_, floorFaces_, floorAnimated_, floorPages_;
    std::size_t floorCorners_ = 0, floorVertexBytes_ = 0, floorFaceBytes_ = 0;
    int floorLayers_ = 0;
    world::PageSet floorPageSet_;  // borrows the level's pixels
    std::vector<std::uint32_t> floorLayerPages_;
    std::unique_ptr<level_view::OutlineDrawer> marksDrawer_;
    bool marksWritten_ = false;
    std::size_t markLines_ = 0;  // as made, before they are written once
    struct Routed {
        std::unique_ptr<level_view::OutlineDrawer> drawer;
        bool written = false;
        std::size_t waypoints = 0, lines = 0;  // lines as made, before they are written once
    };
    std::array<Routed, 2> routes_;  // by BenchRoute
    const BenchLevelFile& file_;
    world_render::RenderSurface surface_, insideSurface_;
    world_render::ViewCamera camera_;
    std::vector<world_render::ViewCamera> insideCameras_;
    std::unique_ptr<world_render::RoomVisibility> visibility_;
    std::vector<bool> shownRooms_, seenRooms_;
    std::string error_;
};

class LazyScene {
public:
    LazyScene(const BenchLevelFile& file, OffscreenDevice* viewer) : file_(file), viewer_(viewer) {}
    std::shared_ptr<LevelViewScene> Get() {
        if (!scene_) scene_ = std::make_shared<LevelViewScene>(file_, viewer_);
        return scene_;
    }

private:
    const BenchLevelFile& file_;
    OffscreenDevice* viewer_;
    std::shared_ptr<LevelViewScene> scene_;
};

void UploadWorld(benchmark::State& state, LevelViewScene& scene) {
    std::size_t triangles = 0;
    for (auto _ : state) triangles = scene.Upload();
    state.counters["triangles"] = static_cast<double>(triangles);
}

// A frame as "Animate items" draws it: every animated item placed anew first.
void DrawAnimatedLevel(benchmark::State& state, LevelViewScene& scene) {
    scene.BindSurface();
    double seconds = 0;
    for (auto _ : state) {
        seconds += 1.0 / 60.0;
        scene.AnimateItems(seconds);
        scene.DrawFrame();
    }
    state.counters["animated"] = static_cast<double>(scene.AnimatedItems());
}

void WriteMipmaps(benchmark::State& state, LevelViewScene& scene) {
    std::size_t layers = 0;
    for (auto _ : state) layers = scene.WriteMipmaps();
    state.counters["layers"] = static_cast<double>(layers);
}

void DrawMarkedLevel(benchmark::State& state, LevelViewScene& scene) {
    scene.BindSurface();
    std::size_t lines = 0;
    for (auto _ : state) lines = scene.DrawMarked();
    state.counters["lines"] = static_cast<double>(lines);
}

void DrawRoutedLevel(benchmark::State& state, LevelViewScene& scene, BenchRoute which) {
    scene.BindSurface();
    std::size_t lines = 0;
    for (auto _ : state) lines = scene.DrawRouted(which);
    state.counters["waypoints"] = static_cast<double>(scene.RouteWaypoints(which));
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["written"] = static_cast<double>(scene.RouteLinesWritten(which));
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The view frame and the walked route's frame, each iteration both, the
// one drawn first taking turns; the counters are the sums' ratios, so that
// load on the machine falls on both alike.
void DrawRoutedPairs(benchmark::State& state, LevelViewScene& scene) {
    scene.BindSurface();
    scene.DrawRouted(BenchRoute::Walked);  // the route's lines written once, untimed
    using Clock = std::chrono::steady_clock;
    double viewSeconds = 0, routedSeconds = 0, viewCpu = 0, routedCpu = 0;
    bool routedFirst = false;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool routed = (turn == 0) == routedFirst;
            const Clock::time_point start = Clock::now();
            const double cpuStart = ProcessCpuSeconds();
            if (routed) {
                scene.DrawRouted(BenchRoute::Walked);
            } else {
                scene.DrawFrame();
            }
            const double cpu = ProcessCpuSeconds() - cpuStart;
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            (routed ? routedSeconds : viewSeconds) += seconds;
            (routed ? routedCpu : viewCpu) += cpu;
        }
        routedFirst = !routedFirst;
    }
    if (viewSeconds > 0) state.counters[bench_names::kAddedByRoute] = routedSeconds / viewSeconds;
    if (viewCpu > 0) state.counters[bench_names::kAddedByRouteCpu] = routedCpu / viewCpu;
}

void DrawWalkedRoute(benchmark::State& state, LevelViewScene& scene) {
    DrawRoutedLevel(state, scene, BenchRoute::Walked);
}

void DrawScatteredRoute(benchmark::State& state, LevelViewScene& scene) {
    DrawRoutedLevel(state, scene, BenchRoute::Scattered);
}

// Every viewpoint's walk, one after the other: a frame's walk is the
// time over kInsideViewpoints.
void WalkInside(benchmark::State& state, LevelViewScene& scene) {
    std::size_t rooms = 0;
    for (auto _ : state) rooms = scene.WalkInside();
    state.counters["rooms"] = static_cast<double>(rooms) / kInsideViewpoints;
}

void DrawLevel(benchmark::State& state, LevelViewScene& scene) {
    scene.BindSurface();
    world_render::FrameCounts counts;
    for (auto _ : state) counts = scene.DrawFrame();
    state.counters["triangles"] = static_cast<double>(counts.triangles);
    state.counters["draws"] = static_cast<double>(counts.draws);
    // How much of the bound on a frame's work the whole level takes.
    state.counters["bound%"] = 100.0 * scene.Frame().Spent() / scene.Frame().Limit();
}

// Also the share of pixels where the floor's picture equals the frame's,
// so a floor that drew something else shows at once (the floor leaves the
// static meshes' tints out, so a few differ).
void DrawFloor(benchmark::State& state, LevelViewScene& scene) {
    scene.BindSurface();
    scene.DrawFrame();
    const std::vector<std::uint32_t> frame = scene.Pixels();
    for (auto _ : state) scene.DrawFloor();
    const std::vector<std::uint32_t> floor = scene.Pixels();
    std::size_t same = 0;
    for (std::size_t i = 0; i < frame.size() && i < floor.size(); ++i) same += frame[i] == floor[i] ? 1 : 0;
    state.counters["same%"] =
        frame.empty() ? 0.0 : 100.0 * static_cast<double>(same) / static_cast<double>(frame.size());
}

// The CPU time is the calling thread's; with `wholeProcess` the whole
// process's, for the upload, which works on every core (as the opening it
// is set against does).
benchmark::internal::Benchmark* Register(const char* name, std::shared_ptr<LazyScene> lazy,
                                         void (*run)(benchmark::State&, LevelViewScene&), bool wholeProcess = false) {
    auto* registered = benchmark::RegisterBenchmark(name, [lazy, run](benchmark::State& state) {
        const std::shared_ptr<LevelViewScene> scene = lazy->Get();
        if (!scene->Error().empty()) {
            state.SkipWithError(scene->Error().c_str());
            return;
        }
        run(state, *scene);
    });
    registered->Unit(benchmark::kMillisecond)->UseRealTime();
    if (wholeProcess) registered->MeasureProcessCPUTime();
    return registered;
}

// Each viewpoint's frame through the openings and drawing every room in
// the frustum, a benchmark each, so that the figure is the median of the
// viewpoints' own ratios.
void RegisterInsideFrames(const std::shared_ptr<LazyScene>& lazy) {
    for (std::size_t viewpoint = 0; viewpoint < kInsideViewpoints; ++viewpoint) {
        for (const bool throughOpenings : {true, false}) {
            const std::string name = InsideFrameName(throughOpenings, viewpoint);
            benchmark::RegisterBenchmark(name.c_str(),
                                         [lazy, viewpoint, throughOpenings](benchmark::State& state) {
                                             const std::shared_ptr<LevelViewScene> scene = lazy->Get();
                                             if (!scene->Error().empty()) {
                                                 state.SkipWithError(scene->Error().c_str());
                                                 return;
                                             }
                                             if (!scene->BindInside(viewpoint)) {
                                                 state.SkipWithError("no viewpoint or picture");
                                                 return;
                                             }
                                             world_render::FrameCounts counts;
                                             for (auto _ : state)
                                                 counts = scene->DrawInside(viewpoint, throughOpenings);
                                             state.counters["rooms"] = static_cast<double>(counts.roomsDrawn);
                                             state.counters["triangles"] = static_cast<double>(counts.triangles);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

}  // namespace

std::string InsideFrameName(bool throughOpenings, std::size_t viewpoint) {
    return std::string(throughOpenings ? bench_names::kLevelViewInsideFrame : bench_names::kLevelViewInsideAllFrame) +
           "/" + std::to_string(viewpoint);
}

void RegisterLevelViewBenchmarks(const BenchLevelFiles& files, OffscreenDevice* viewer) {
    auto lazy = std::make_shared<LazyScene>(files.Large(), viewer);
    Register(bench_names::kLevelViewUpload, lazy, UploadWorld, true);
    Register(bench_names::kLevelViewMipmaps, lazy, WriteMipmaps);
    Register(bench_names::kLevelViewFrame, lazy, DrawLevel);
    Register(bench_names::kLevelViewFloor, lazy, DrawFloor);
    Register(bench_names::kLevelViewAnimatedFrame, lazy, DrawAnimatedLevel);
    Register(bench_names::kLevelViewMarkedFrame, lazy, DrawMarkedLevel);
    Register(bench_names::kLevelViewRoutedFrame, lazy, DrawWalkedRoute);
    Register(bench_names::kLevelViewScatteredRouteFrame, lazy, DrawScatteredRoute);
    // A few per cent between frames of half a second: ten pairs or more
    // a repetition, so that one slow frame does not make the ratio.
    Register(bench_names::kLevelViewRoutedPairs, lazy, DrawRoutedPairs, true)->MinTime(10.0);
    Register(bench_names::kLevelViewInsideWalk, lazy, WalkInside);
    RegisterInsideFrames(lazy);
}
