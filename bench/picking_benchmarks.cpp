/*
 * Opens the large level once at registration and keeps, in a static slot, its prepared world, the
 * starting camera for a 1280 x 720 picture and the pick targets planned from it. The benchmark
 * picks a 16 x 9 grid of pixels against that data each iteration, and is skipped when the slot
 * stayed empty because the level could not be opened.
 */
#include "picking_benchmarks.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "world_render/pixel_pick.h"
#include "world_render/prepared_level.h"
#include "world_render/viewed_level.h"
#include "world_render/world_layout.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct PickingWork {
    world_render::ViewedLevel level;
    world_render::ViewCamera camera;
    // What the picture shows, asked once as the window asks it.
    world::RayTargets targets;
};

// A function-local static, so registration fills it and the benchmark reads it later.
std::unique_ptr<PickingWork>& Work() {
    static std::unique_ptr<PickingWork> work;
    return work;
}

// A grid of 16 x 9 pixels spread over the picture, each at its cell's
// middle.
void PickGrid(benchmark::State& state) {
    const PickingWork* work = Work().get();
    if (work == nullptr) {
        state.SkipWithError("the large level cannot be opened");
        return;
    }
    const world_render::PreparedLevel& prepared = work->level.prepared;
    std::size_t met = 0;
    for (auto _ : state) {
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 16; ++column) {
                // Cell centres: x = column * 80 + 40 and y = row * 80 + 40, so column 15, row 8 is
                // pixel (1240, 680).
                const auto hit = world_render::PickPixel(prepared.world, &prepared.pages, work->targets, work->camera,
                                                         kWidth, kHeight, column * kWidth / 16 + kWidth / 32,
                                                         row * kHeight / 9 + kHeight / 18);
                // Hits are counted and passed to DoNotOptimize, so the picks cannot be dropped as
                // unused.
                met += hit ? 1 : 0;
            }
        }
    }
    benchmark::DoNotOptimize(met);
    // Items are picked pixels, 144 an iteration, matching the two loops.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPickedPixels));
}

}  // namespace

void RegisterPickingBenchmarks(const BenchLevelFiles& files) {
    auto work = std::make_unique<PickingWork>();
    std::string error;
    if (world_render::OpenViewedLevel(files.Large().path, &work->level, &error)) {
        const world_render::WorldLayout layout =
            world_render::PlanWorld(work->level.prepared.world, ProblemList::Discarded());
        work->camera = world_render::StartingCamera(layout.bounds, static_cast<float>(kWidth) / kHeight);
        work->targets = world_render::PickTargets(work->level.prepared.world, layout, world_render::ViewState{});
        Work() = std::move(work);
    }
    benchmark::RegisterBenchmark(bench_names::kPickLarge, PickGrid)->Unit(benchmark::kMillisecond);
}
