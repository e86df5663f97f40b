// The benchmark program: writes the two levels and the hostile ones, runs
// the open and frame benchmarks and the thumbnailer, measures the memory
// of an opening and of the program's runs (the hostile levels' among them)
// in child processes and prints the figures against their targets.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "comparison_benchmarks.h"
#include "export_benchmarks.h"
#include "figures.h"
#include "frame_benchmarks.h"
#include "hostile_runs.h"
#include "level_files.h"
#include "level_view_benchmarks.h"
#include "orbit_benchmarks.h"
#include "offscreen_viewer.h"
#include "open_benchmarks.h"
#include "peak_memory.h"
#include "list_filter_benchmarks.h"
#include "picking_benchmarks.h"
#include "posing_benchmarks.h"
#include "route_benchmarks.h"
#include "sample_decoding.h"
#include "thumbnail_benchmarks.h"
#include "video_benchmarks.h"

namespace {

constexpr int kMemoryRuns = 3;
constexpr const char* kNoMemoryOption = "--no-memory";

void DescribeLevel(const char* name, const BenchLevelFile& file) {
    const char* chunks[] = {"32-bit pages", "16-bit pages", "misc", "level data"};
    std::cout << name << " level: " << file.fileBytes / 1024 << " KiB file;";
    for (size_t i = 0; i < 4; ++i)
        std::cout << ' ' << chunks[i] << ' ' << file.sizes[i] / 1024 << " KiB (" << file.streams[i].size() / 1024
                  << " KiB packed)" << (i < 3 ? "," : "\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kOpenMemoryOption) == 0) return RunOpenMemoryChild(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], kDecodeSamplesOption) == 0) return RunDecodeSamplesChild(argv[2]);

    // Several repetitions by default, so every figure is a median, run in
    // random order so that a burst of other load on the machine falls on
    // both sides of a ratio alike; the command line may ask otherwise.
    std::string repetitions = "--benchmark_repetitions=9";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments{argv[0], repetitions.data(), interleaving.data()};
    // --no-memory leaves out the memory and hostile-level runs (minutes),
    // for a quick look at a few benchmarks chosen by --benchmark_filter.
    bool measureMemory = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kNoMemoryOption) == 0) {
            measureMemory = false;
        } else {
            arguments.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

    std::cout << "Writing the benchmark levels..." << std::endl;
    const BenchLevelFiles files;
    DescribeLevel("large", files.Large());
    DescribeLevel("quarter", files.Quarter());

    MeasuredMemory memory;
    {
        auto viewer = CreateBenchDevice();
        if (!viewer) {
            std::cerr << "tr4_bench: no offscreen GL device can be made here\n";
            return 1;
        }
        RegisterOpenBenchmarks(files, viewer.get());
        RegisterFrameBenchmarks(files, viewer.get());
        RegisterLevelViewBenchmarks(files, viewer.get());
        RegisterOrbitBenchmarks(files, viewer.get());
        RegisterThumbnailBenchmarks(TR4SCOPE_PATH, files);
        RegisterPosingBenchmarks(files);
        RegisterPickingBenchmarks(files);
        RegisterListFilterBenchmarks();
        RegisterRouteBenchmarks(files);
        RegisterExportBenchmarks(files);
        RegisterVideoBenchmarks(files);
        RegisterComparisonBenchmarks(TR4SCOPE_PATH, files);
        FigureReporter reporter(isatty(STDOUT_FILENO) != 0);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // The frame scene holds device resources: gone before the device.
        benchmark::ClearRegisteredBenchmarks();

        const std::string flybyLevel = "/tmp/tr4_bench_flyby_" + std::to_string(getpid()) + ".tr4";
        WriteFlybyLevel(flybyLevel);
        for (int run = 0; measureMemory && run < kMemoryRuns; ++run) {
            if (auto measured = MeasureOpenMemory(files.Large().path)) memory.large.push_back(*measured);
            if (auto measured = MeasureOpenMemory(files.LargeWithTrailingBlock().path))
                memory.largeTrailing.push_back(*measured);
            if (auto peak = MeasureProgramPeak(TR4SCOPE_PATH, {"--info", files.TinyPath()}))
                memory.infoPeaks.push_back(*peak);
            if (auto peak = MeasureProgramPeak(TR4SCOPE_PATH, ThumbnailArguments(files)))
                memory.thumbnailPeaks.push_back(*peak);
            if (auto peak = MeasureProgramPeak(TR4SCOPE_PATH, ExportArguments(files)))
                memory.exportPeaks.push_back(*peak);
            if (auto peak = MeasureProgramPeak(TR4SCOPE_PATH, WorldModelArguments(files)))
                memory.worldPeaks.push_back(*peak);
            const std::string video = "/tmp/tr4_bench_flyby_" + std::to_string(getpid()) + ".mp4";
            if (auto peak = MeasureProgramPeak(TR4SCOPE_PATH, FlybyVideoArguments(flybyLevel, video, 1)))
                memory.shortVideoPeaks.push_back(*peak);
            if (auto peak = MeasureProgramPeak(TR4SCOPE_PATH, FlybyVideoArguments(flybyLevel, video, 98)))
                memory.longVideoPeaks.push_back(*peak);
            std::remove(video.c_str());
        }
        std::remove(flybyLevel.c_str());
        std::vector<Figure> figures = ComputeFigures(reporter, memory);
        if (measureMemory) {
            for (const Figure& figure : HostileFigures(RunHostileLevels(TR4SCOPE_PATH, files, kMemoryRuns)))
                figures.push_back(figure);
        }
        PrintFigures(figures, std::cout);
        if (!memory.large.empty()) {
            std::vector<double> seconds;
            for (const OpenMemory& run : memory.large) seconds.push_back(run.openSeconds);
            std::printf(
                "  (for reference: the first opening of the large level in a fresh process, every page\n"
                "   new to it, takes %.0f ms; the figures above time later openings)\n",
                Median(seconds) * 1000);
        }
    }
    benchmark::Shutdown();
    return 0;
}
