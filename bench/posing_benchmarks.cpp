/*
 * Reads the large level at registration, decodes the animations of one moveable and counts the
 * mesh matrices a full pass makes, all kept in a static slot. The benchmark poses every clip at
 * every whole and half tick. PosedMatricesPerIteration reports that count, and a count of 0 makes
 * the benchmark skip.
 */
#include "posing_benchmarks.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "level/read_level_file.h"
#include "world/animation_decoder.h"
#include "world/animation_pose.h"

namespace {

struct PosingWork {
    world::MoveableAnimations animations;
    std::size_t matrices = 0;  // per pass over every tick
};

std::unique_ptr<PosingWork>& Work() {
    static std::unique_ptr<PosingWork> work;
    return work;
}

// Every tick of every animation, and the half tick after it (between two
// keyframes whatever the frame rate), posed.
void PoseEveryTick(benchmark::State& state) {
    const PosingWork* work = Work().get();
    if (work == nullptr || work->matrices == 0) {
        state.SkipWithError("the large level has no animated moveable");
        return;
    }
    // Made once outside the timed loop and reused by every PoseAtTick call.
    world::PoseScratch scratch;
    std::vector<world::Affine> pose;
    for (auto _ : state) {
        for (std::size_t clip = 0; clip < work->animations.clips.size(); ++clip) {
            const std::uint32_t last = work->animations.clips[clip].LastTick();
            for (std::uint32_t tick = 0; tick <= last; ++tick) {
                for (const float half : {0.0f, 0.5f}) {
                    world::PoseAtTick(work->animations, clip, static_cast<float>(tick) + half, scratch, pose);
                    benchmark::DoNotOptimize(pose.data());
                }
            }
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * work->matrices));
}

}  // namespace

std::size_t PosedMatricesPerIteration() {
    return Work() ? Work()->matrices : 0;
}

void RegisterPosingBenchmarks(const BenchLevelFiles& files) {
    trLevel level;
    ProblemList problems;
    std::string error;
    auto work = std::make_unique<PosingWork>();
    if (ReadLevelFile(files.Large().path, &level, problems, &error)) {
        // The first of the moveables with the most meshes.
        std::size_t most = 0;
        // Bounded by both the vector's size and numMoveables; the strict comparison keeps the
        // earlier of two with equal mesh counts.
        for (std::size_t m = 1; m < level.moveables.size() && m < level.numMoveables; ++m) {
            if (level.moveables[m].numMeshes > level.moveables[most].numMeshes) most = m;
        }
        // With no moveables the animations stay empty, the count stays 0 and the benchmark skips.
        if (!level.moveables.empty()) work->animations = world::DecodeAnimations(level, most);
        for (const world::AnimationClip& clip : work->animations.clips)
            work->matrices += 2 * (std::size_t{clip.LastTick()} + 1) * work->animations.meshCount;
    }
    // Stored even when the level cannot be read, so PosedMatricesPerIteration reads 0 instead of
    // an empty slot.
    Work() = std::move(work);
    benchmark::RegisterBenchmark(bench_names::kPosingLarge, PoseEveryTick)->Unit(benchmark::kMillisecond);
}
