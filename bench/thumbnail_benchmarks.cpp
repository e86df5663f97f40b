/*
 * Times the whole thumbnail program as a child process. RunQuietly forks, sends the child's output
 * to /dev/null, execs the program, waits for it and adds its CPU time to a running total. The
 * registered benchmark runs it once per iteration in wall time and reports mean child CPU seconds;
 * a failed run ends the benchmark with an error.
 */
#include "thumbnail_benchmarks.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

// Runs the program to its end, its output thrown away; false when it
// cannot be run or does not exit with 0. Its processor time (user and
// system) is added to `cpuSeconds`.
bool RunQuietly(const std::string& program, const std::vector<std::string>& arguments, double* cpuSeconds) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Flushing every stdio stream before fork keeps buffered output from being written twice, once
    // by each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nothing >= 0) {
            dup2(nothing, STDOUT_FILENO);
            dup2(nothing, STDERR_FILENO);
        }
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; exit code 127 makes the parent's status check fail, and
        // _exit skips the child's copy of atexit handlers and stdio flushing.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 also returns this child's resource usage, added even when the exit status is nonzero;
    // user 1 s 600000 µs and system 0 s 500000 µs give 1 + 1.1 = 2.1 s.
    if (wait4(child, &status, 0, &usage) != child) return false;
    *cpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::vector<std::string> ThumbnailArguments(const BenchLevelFiles& files) {
    return {"--thumbnail", files.Large().path, files.Large().path + ".thumbnail.png"};
}

void RegisterThumbnailBenchmarks(const std::string& program, const BenchLevelFiles& files) {
    benchmark::RegisterBenchmark(bench_names::kThumbnailLarge,
                                 [program, arguments = ThumbnailArguments(files)](benchmark::State& state) {
                                     double cpuSeconds = 0;
                                     for (auto _ : state) {
                                         if (!RunQuietly(program, arguments, &cpuSeconds)) {
                                             state.SkipWithError("tr4scope --thumbnail failed");
                                             return;
                                         }
                                     }
                                     // kAvgIterations divides the summed CPU seconds by the
                                     // iteration count, so the counter is per run of the program.
                                     state.counters["child_cpu_s"] =
                                         benchmark::Counter(cpuSeconds, benchmark::Counter::kAvgIterations);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
