/*
 * Registers benchmarks of opening the large level as a document, comparing it with a copy changed
 * in two places, writing it as text, and running the program's --info over many quarter copies.
 * The changed copy is written at registration, before any benchmark runs, and the compare lambda
 * reads it by path. RunProgram forks and execs the program for the two whole-program timings, on
 * every core or on the first alone.
 */
#include "comparison_benchmarks.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench_level.h"
#include "comparison/compare_levels.h"
#include "comparison/level_text.h"
#include "document/open_level_document.h"

namespace {

// How many times the quarter level's path follows --info.
constexpr int kInfoCopies = 50;

// The large level with one item moved and one texel changed, beside it.
std::string WriteChangedCopy(const BenchLevelFiles& files) {
    level_writer::Level level = MakeBenchLevel(LargeLevelShape());
    if (level.items.bytes.size() < 24 || level.tex32.size() < 4) throw std::runtime_error("no item or page to change");
    level.items.bytes[4] ^= 0x40;  // the first item's x, 64 units along
    // The second change: every bit of one 32-bit page byte flipped.
    level.tex32[1000] ^= 0xFF;
    // Written beside the large level's file, with a suffix added to its name.
    const std::string path = files.Large().path + ".changed.tr4";
    level_writer::WriteFile(path, level_writer::BuildLevelFile(level));
    return path;
}

std::shared_ptr<const document::LevelDocument> Open(const std::string& path) {
    auto opened = document::OpenLevelDocument(path);
    // A failed open throws with the opener's error text instead of handing back an empty document.
    if (!opened) throw std::runtime_error(opened.error());
    return *opened;
}

// Runs the program to its end, its output thrown away, on the first core
// alone when `oneCore`; false when it cannot be run or fails.
bool RunProgram(const std::string& program, const std::vector<std::string>& arguments, bool oneCore) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Flushing before fork keeps output still buffered in this process from being written a second
    // time by the child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // O_CLOEXEC closes this descriptor at exec while the dup2 copies stay open; if /dev/null
        // cannot be opened the child keeps the parent's outputs.
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nothing >= 0) {
            dup2(nothing, STDOUT_FILENO);
            dup2(nothing, STDERR_FILENO);
        }
        if (oneCore) {
            cpu_set_t first;
            CPU_ZERO(&first);
            CPU_SET(0, &first);
            // A mask holding CPU 0 only; if it cannot be set the child exits with 126, which the
            // parent reads as failure.
            if (sched_setaffinity(0, sizeof first, &first) != 0) _exit(126);
        }
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the forked copy's exit handlers and stdio
        // flushing.
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    // A signal or any nonzero exit status counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void RegisterComparisonBenchmarks(const std::string& program, const BenchLevelFiles& files) {
    const std::string large = files.Large().path;
    const std::string changed = WriteChangedCopy(files);
    benchmark::RegisterBenchmark(bench_names::kDocumentOpenLarge, [large](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(Open(large));
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(bench_names::kCompareLarge, [large, changed](benchmark::State& state) {
        for (auto _ : state) {
            const auto a = Open(large);
            const auto b = Open(changed);
            // Exactly two changes are expected, the moved item and the changed texel; any other
            // count marks the run as an error.
            const comparison::LevelComparison compared = comparison::CompareLevels(a->Records(), b->Records());
            if (compared.changes.size() != 2) {
                state.SkipWithError("the changed copy does not differ in its two changes");
                return;
            }
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(bench_names::kTextLarge, [large](benchmark::State& state) {
        for (auto _ : state) {
            const auto level = Open(large);
            const comparison::ComparedLevel compared(level->Records());
            std::size_t bytes = 0;
            const comparison::TextEnd end =
                comparison::WriteLevelText(compared, std::uint64_t{1} << 40, [&](std::string_view piece) {
                    bytes += piece.size();
                    return true;
                });
            if (end != comparison::TextEnd::Whole) {
                state.SkipWithError("the text was not written whole");
                return;
            }
            benchmark::DoNotOptimize(bytes);
        }
    })->Unit(benchmark::kMillisecond);
    std::vector<std::string> info{"--info"};
    for (int copy = 0; copy < kInfoCopies; ++copy) info.push_back(files.Quarter().path);
    // One benchmark per core setting; real time is used because the work runs in the child
    // process, not this one.
    for (const bool oneCore : {false, true}) {
        benchmark::RegisterBenchmark(oneCore ? bench_names::kInfoManyOneCore : bench_names::kInfoManyAllCores,
                                     [program, info, oneCore](benchmark::State& state) {
                                         for (auto _ : state) {
                                             if (!RunProgram(program, info, oneCore)) {
                                                 state.SkipWithError("tr4scope --info failed");
                                                 return;
                                             }
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}
