// The peak resident memory that opening a level adds, measured in a fresh
// process so that nothing opened before (and no memory the allocator keeps
// from it) blurs the figure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct OpenMemory {
    std::uint64_t addedPeakBytes = 0;
    std::uint64_t chunkBytes = 0;  // the four decompressed chunks
    double openSeconds = 0;        // this first opening, every page fresh
};

// The option that makes the benchmark program measure one opening and print
// it for the parent instead of running the benchmarks.
inline constexpr const char* kOpenMemoryOption = "--measure-open-memory";

// The child's part: sets up the device, opens `path`, prints the figures.
// Returns the process exit code.
int RunOpenMemoryChild(const char* path);

// Runs this program as a child on `path`; nothing when the child fails.
std::optional<OpenMemory> MeasureOpenMemory(const std::string& path);

// The peak resident memory of `program` run with `arguments` to its end,
// its output thrown away; nothing when it cannot be run or fails.
std::optional<std::uint64_t> MeasureProgramPeak(const std::string& program, const std::vector<std::string>& arguments);

struct ProgramRun {
    std::uint64_t peakBytes = 0;
    double seconds = 0;  // wall clock, start to exit
};
// The same with the run's wall-clock time; nothing also when it ends with
// another exit code than `exitCode`.
std::optional<ProgramRun> MeasureProgramRun(const std::string& program, const std::vector<std::string>& arguments,
                                            int exitCode = 0);

// What the figures are made of, several runs of each.
struct MeasuredMemory {
    std::vector<OpenMemory> large;               // openings of the large level
    std::vector<OpenMemory> largeTrailing;       // the same followed by its trailing block
    std::vector<std::uint64_t> infoPeaks;        // --info on a 1 KB level
    std::vector<std::uint64_t> thumbnailPeaks;   // --thumbnail on the large level
    std::vector<std::uint64_t> exportPeaks;      // --export --level on the large level
    std::vector<std::uint64_t> worldPeaks;       // --list rooms on the large level: its world model built
    std::vector<std::uint64_t> shortVideoPeaks;  // a flyby video of 103 frames
    std::vector<std::uint64_t> longVideoPeaks;   // the same flyby in 10,036 frames
};
