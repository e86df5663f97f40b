/*
 * Times reading the large level and exporting it whole to a .glb, once per iteration, and gives
 * the argument lists the memory runs pass to the program. Each iteration reads the file into a
 * fresh level record and exports it to one output file, removed after the loop.
 */
#include "export_benchmarks.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "gltf_export/export_gltf.h"
#include "level/read_level_file.h"

namespace {

void ExportLevel(benchmark::State& state, const BenchLevelFile* file) {
    // The process id in the name keeps concurrent bench processes from sharing an output file.
    const std::string out = file->path + "." + std::to_string(getpid()) + ".glb";
    for (auto _ : state) {
        auto level = std::make_unique<trLevel>();
        ProblemList problems;
        std::string error;
        if (!ReadLevelFile(file->path, level.get(), problems, &error)) {
            state.SkipWithError("the level file cannot be read");
            // Stops the loop at the first failure; the output file is still removed below.
            break;
        }
        const gltf_export::ExportResult exported =
            gltf_export::ExportGltf(*level, world::LevelPart{}, out, {{file->path}, {}}, problems);
        if (exported.end != gltf_export::ExportResult::End::kWritten) {
            state.SkipWithError(exported.error.c_str());
            break;
        }
        // Releasing the level is not part of the export.
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    std::remove(out.c_str());
}

}  // namespace

std::vector<std::string> ExportArguments(const BenchLevelFiles& files) {
    return {"--export", files.Large().path, "--level", "--out", files.Large().path + ".export.glb"};
}

std::vector<std::string> WorldModelArguments(const BenchLevelFiles& files) {
    return {"--list", "rooms", files.Large().path};
}

void RegisterExportBenchmarks(const BenchLevelFiles& files) {
    // Real time, and CPU time counted over all of the process's threads rather than the calling
    // thread alone, for at least one second of runs.
    benchmark::RegisterBenchmark(bench_names::kExportLarge, ExportLevel, &files.Large())
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
}
