#include "open_benchmarks.h"

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <sys/resource.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <memory>

#include "world/decode_world.h"
#include "world/hidden_data_decoder.h"

namespace {

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Fresh pages cost far more than reused ones, so each benchmark shows how
// many it touched per iteration.
class FaultCounter {
public:
    explicit FaultCounter(benchmark::State& state) : state_(state), start_(MinorFaults()) {}
    ~FaultCounter() {
        state_.counters["faults"] =
            benchmark::Counter(static_cast<double>(MinorFaults() - start_), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    long start_;
};

void OpenToReady(benchmark::State& state, const BenchLevelFile* file, OffscreenDevice* viewer) {
    FaultCounter faults(state);
    for (auto _ : state) {
        auto opened = std::make_unique<LoadedLevel>();
        if (!OpenLevel(file->path.c_str(), viewer, opened.get())) {
            state.SkipWithError("the level file cannot be opened");
            break;
        }
        benchmark::DoNotOptimize(opened->scene.moveables.data());
        // Replacing the level is not part of opening it.
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
}

// Each chunk into a buffer of its declared size, as the reader does.
void ZlibFloor(benchmark::State& state, const BenchLevelFile* file) {
    FaultCounter faults(state);
    for (auto _ : state) {
        std::array<std::unique_ptr<Bytef[]>, 4> chunks;
        for (size_t i = 0; i < chunks.size(); ++i) {
            chunks[i].reset(new Bytef[file->sizes[i]]);
            uLongf produced = file->sizes[i];
            if (uncompress(chunks[i].get(), &produced, file->streams[i].data(), file->streams[i].size()) != Z_OK) {
                state.SkipWithError("a chunk does not inflate");
            }
            benchmark::DoNotOptimize(chunks[i].get());
        }
        state.PauseTiming();
        for (auto& chunk : chunks) chunk.reset();
        state.ResumeTiming();
    }
}

// The world of an opened level: rooms, placed statics, posed items.
void WorldDecode(benchmark::State& state, const BenchLevelFile* file, OffscreenDevice* viewer) {
    auto opened = std::make_unique<LoadedLevel>();
    if (!OpenLevel(file->path.c_str(), viewer, opened.get())) {
        state.SkipWithError("the level file cannot be opened");
        return;
    }
    FaultCounter faults(state);
    for (auto _ : state) {
        ProblemList problems;
        world::World world = world::DecodeWorld(opened->level, problems);
        benchmark::DoNotOptimize(world.rooms.data());
        // Releasing the world is not part of decoding it.
        state.PauseTiming();
        world = world::World{};
        state.ResumeTiming();
    }
}

// What the opened level does beyond its geometry: every square with its
// floor data, cameras, flybys, sound sources, lights, sprites.
void HiddenDataDecode(benchmark::State& state, const BenchLevelFile* file, OffscreenDevice* viewer) {
    auto opened = std::make_unique<LoadedLevel>();
    if (!OpenLevel(file->path.c_str(), viewer, opened.get())) {
        state.SkipWithError("the level file cannot be opened");
        return;
    }
    FaultCounter faults(state);
    for (auto _ : state) {
        ProblemList problems;
        world::HiddenData data = world::DecodeHiddenData(opened->level, problems);
        benchmark::DoNotOptimize(data.rooms.data());
        // Releasing the data is not part of decoding it.
        state.PauseTiming();
        data = world::HiddenData{};
        state.ResumeTiming();
    }
}

// The same chunks and buffers, inflated by libdeflate on one thread.
void LibdeflateFloor(benchmark::State& state, const BenchLevelFile* file) {
    FaultCounter faults(state);
    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> decompressor(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    for (auto _ : state) {
        std::array<std::unique_ptr<std::uint8_t[]>, 4> chunks;
        for (size_t i = 0; i < chunks.size(); ++i) {
            chunks[i].reset(new std::uint8_t[file->sizes[i]]);
            size_t produced = 0;
            if (libdeflate_zlib_decompress(decompressor.get(), file->streams[i].data(), file->streams[i].size(),
                                           chunks[i].get(), file->sizes[i], &produced) != LIBDEFLATE_SUCCESS) {
                state.SkipWithError("a chunk does not inflate");
            }
            benchmark::DoNotOptimize(chunks[i].get());
        }
        state.PauseTiming();
        for (auto& chunk : chunks) chunk.reset();
        state.ResumeTiming();
    }
}

}  // namespace

void RegisterOpenBenchmarks(const BenchLevelFiles& files, OffscreenDevice* viewer) {
    const struct {
        const char* open;
        const char* zlibFloor;
        const char* libdeflateFloor;
        const BenchLevelFile* file;
    } levels[] = {
        {bench_names::kOpenLarge, bench_names::kZlibLarge, bench_names::kLibdeflateLarge, &files.Large()},
        {bench_names::kOpenQuarter, bench_names::kZlibQuarter, bench_names::kLibdeflateQuarter, &files.Quarter()},
    };
    // Long enough for a few openings of the large level per repetition. The
    // CPU time is the whole process's: an opening works on several threads.
    const auto timed = [](benchmark::internal::Benchmark* benchmark) {
        benchmark->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->MeasureProcessCPUTime();
    };
    for (const auto& level : levels) {
        timed(benchmark::RegisterBenchmark(level.open, OpenToReady, level.file, viewer));
        timed(benchmark::RegisterBenchmark(level.zlibFloor, ZlibFloor, level.file));
        timed(benchmark::RegisterBenchmark(level.libdeflateFloor, LibdeflateFloor, level.file));
    }
    timed(benchmark::RegisterBenchmark(bench_names::kOpenLargeTrailing, OpenToReady, &files.LargeWithTrailingBlock(),
                                       viewer));
    timed(benchmark::RegisterBenchmark(bench_names::kWorldDecodeLarge, WorldDecode, &files.Large(), viewer));
    timed(benchmark::RegisterBenchmark(bench_names::kHiddenDataDecodeLarge, HiddenDataDecode, &files.Large(), viewer));
}
