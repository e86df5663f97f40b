// The benchmark levels as files in a temporary folder, written once at
// start-up and removed at exit, with their compressed chunks kept in
// memory for the zlib floor.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A command run on a hostile level as a whole program, and the most
// seconds it may take, start to exit. `command` is the option and what
// follows the level: "--view" (and e.g. "--size 4096x3072"),
// "--thumbnail", "--info", "--list KIND" (and e.g. "--room 0"), "--export"
// and the part ("--level", "--moveable 0"), "--export-sounds", or
// "--decode-samples": the benchmark program's own child that decodes every
// sound sample of the level, as the Sounds panel plays them.
struct HostileCommand {
    const char* command;
    double mostSeconds;
    int exitCode = 0;  // what a run ends with (1: a list cut at its bound)
};

// A hostile level (see hostile_levels.h) written at the size that was
// measured against earlier builds, with the commands run on it and the
// most resident memory each may hold.
struct HostileLevelFile {
    std::string name;
    std::string path;
    std::uint64_t fileBytes = 0;
    std::vector<HostileCommand> commands;
    double mostPeakMiB = 0;
};

struct BenchLevelFile {
    std::string path;
    // The four zlib streams in file order and their declared sizes.
    std::array<std::vector<std::uint8_t>, 4> streams;
    std::array<std::uint32_t, 4> sizes{};
    std::uint64_t fileBytes = 0;
};

class BenchLevelFiles {
public:
    // Throws std::runtime_error when the folder or a file cannot be made.
    BenchLevelFiles();
    ~BenchLevelFiles();
    BenchLevelFiles(const BenchLevelFiles&) = delete;
    BenchLevelFiles& operator=(const BenchLevelFiles&) = delete;

    const BenchLevelFile& Large() const { return large_; }
    const BenchLevelFile& Quarter() const { return quarter_; }
    // The large level followed by a trailing block of 2 GiB, a hole in a
    // sparse file: it takes no room on disk.
    const BenchLevelFile& LargeWithTrailingBlock() const { return largeTrailing_; }
    // A level file of about 1 KB.
    const std::string& TinyPath() const { return tinyPath_; }
    const std::vector<HostileLevelFile>& Hostile() const { return hostile_; }

private:
    std::string folder_;
    BenchLevelFile large_, quarter_, largeTrailing_;
    std::string tinyPath_;
    std::vector<HostileLevelFile> hostile_;
};

inline constexpr std::uint64_t kTrailingBlockBytes = std::uint64_t{2} << 30;

// The chunk streams of a .tr4 file image; throws std::runtime_error when
// the image is too short for them.
void ReadChunkStreams(const std::vector<std::uint8_t>& file, BenchLevelFile* out);
