#include "level_files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "bench_level.h"
#include "fill_rate_level.h"
#include "hostile_levels.h"
#include "level_writer.h"
#include "overdraw_level.h"
#include "sound_files.h"

namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, size_t at) {
    if (at + 4 > bytes.size()) throw std::runtime_error("level file too short for its chunk table");
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

BenchLevelFile WriteLevel(const std::string& folder, const char* name, const std::vector<std::uint8_t>& bytes,
                          std::uint64_t trailingBytes = 0) {
    BenchLevelFile file;
    file.path = folder + "/" + name + ".tr4";
    level_writer::WriteFile(file.path, bytes);
    file.fileBytes = bytes.size() + trailingBytes;
    if (trailingBytes > 0 && truncate(file.path.c_str(), static_cast<off_t>(file.fileBytes)) != 0)
        throw std::runtime_error("cannot extend " + file.path);
    ReadChunkStreams(bytes, &file);
    return file;
}

// About 1 KB: one room, one small mesh, one moveable.
level_writer::Level TinyLevel() {
    level_writer::Level level;
    level.rooms.resize(1);
    level_writer::Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}};
    mesh.normals = {{0, 0, 1}};
    mesh.triangles = {{{0, 1, 2}, 0, 0}};
    level.meshes = {mesh};
    level.moveables = {{0, 1, 0, 0, 0, 0}};
    level.sampleBytes = level_writer::Pattern(600, 1);
    return level;
}

// The hostile levels at the sizes that took gigabytes or many seconds
// before the level view was bounded. Those that claim memory are held to
// the level view's bound on any file (about 1 GiB, the picture besides)
// and a few seconds. Those whose frames would be the heaviest are held to
// what a thumbnailer is allowed: --view draws three times the thumbnail's
// pixels within the bound that must also hold the largest level seen
// whole (a second of filling the picture, and starting).
std::vector<HostileLevelFile> WriteHostileLevels(const std::string& folder) {
    using namespace level_writer;
    const std::vector<HostileCommand> memoryCommands = {{"--view", 5}, {"--thumbnail", 5}, {"--info", 5}};
    const std::vector<HostileCommand> frameCommands = {{"--view", 3}, {"--thumbnail", 2}};
    const auto damaged = [](HostileLevel (*make)()) {
        const HostileLevel hostile = make();
        return BuildLevelFile(hostile.level, hostile.damage);
    };
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::vector<HostileCommand> commands;
        double mostPeakMiB;
        std::uint64_t trailingBytes = 0;  // a hole after the file's bytes
    } levels[] = {
        {"posed-mesh flood", damaged([] { return PosedMeshFlood(300, 65535); }), memoryCommands, 1024},
        {"marker flood", damaged([] { return MarkerFlood(2500000); }), memoryCommands, 1024},
        {"static flood", damaged([] { return StaticFlood(190, 65535); }), memoryCommands, 1024},
        {"16-bit page bomb", damaged([] { return PageBomb16(2048); }), memoryCommands, 1024},
        {"alternate pair", damaged([] { return AlternateRing(2); }), memoryCommands, 1024},
        {"alternate ring", damaged([] { return AlternateRing(20000); }), memoryCommands, 1024},
        {"overdraw 1 room", BuildLevelFile(overdraw_level::Build(1)), frameCommands, 256},
        {"overdraw 8 rooms", BuildLevelFile(overdraw_level::Build(8)), frameCommands, 256},
        {"fill-rate moveable", BuildLevelFile(fill_rate_level::Build()), {{"--thumbnail", 2}}, 256},
        // Lists that repeat one trigger of 60,000 actions on 65,536 squares
        // stop at their bound; 4 M squares naming one trigger are listed
        // whole (1.3 GB of JSON, to /dev/null).
        {"shared trigger",
         damaged([] { return SharedTrigger(256, 256, 60000); }),
         {{"--list triggers", 2, 1}, {"--list squares --room 0", 2, 1}},
         64},
        {"square flood",
         damaged([] { return SharedTrigger(2048, 2048, 1); }),
         {{"--list squares --room 0", 5}, {"--list triggers", 2}},
         256},
        // Sprites that each fill the picture, drawn within the frame's bound
        // at any size of picture.
        {"sprite flood",
         damaged([] { return SpriteFlood(8, 32767); }),
         {{"--view", 3}, {"--view --size 2048x1536", 4}, {"--view --size 4096x3072", 5}, {"--thumbnail", 2}},
         512},
        {"FLAC claim sample",
         damaged([] { return OneSample(FlacClaim((std::uint64_t{1} << 36) - 1, 8, 655350)); }),
         {{"--decode-samples", 1}},
         64},
        // The exports: each within twice the world model's peak where it
        // makes a model (see HostileFigures), and a few seconds.
        {"65,535 rooms", damaged([] { return RoomFlood(65535); }), {{"--export --level", 5}, {"--list rooms", 5}}, 256},
        {"moveable of 32,768 parts, 63 animations",
         damaged([] { return AnimatedMoveableFlood(32768, 63); }),
         {{"--export --moveable 0", 2}, {"--list rooms", 2}},
         64},
        {"10,000 sound samples", damaged([] { return SampleFlood(10000); }), {{"--export-sounds", 2}}, 64},
        // Empty samples read from a hole of 2 GiB: 268 M claimed, 65,536
        // written.
        {"268 M sound samples",
         damaged([] {
             HostileLevel hostile = SampleFlood(0);
             hostile.level.numSamples = static_cast<std::uint32_t>(kTrailingBlockBytes / 8);
             return hostile;
         }),
         {{"--export-sounds", 10}},
         128,
         kTrailingBlockBytes},
    };
    std::vector<HostileLevelFile> files;
    for (const auto& level : levels) {
        HostileLevelFile file;
        file.name = level.name;
        file.path = folder + "/hostile-" + std::to_string(files.size()) + ".tr4";
        WriteFile(file.path, level.bytes);
        file.fileBytes = level.bytes.size() + level.trailingBytes;
        if (level.trailingBytes > 0 && truncate(file.path.c_str(), static_cast<off_t>(file.fileBytes)) != 0)
            throw std::runtime_error("cannot extend " + file.path);
        file.commands = level.commands;
        file.mostPeakMiB = level.mostPeakMiB;
        files.push_back(file);
    }
    return files;
}

}  // namespace

void ReadChunkStreams(const std::vector<std::uint8_t>& file, BenchLevelFile* out) {
    size_t at = 10;  // version and the three page counts
    for (size_t chunk = 0; chunk < 4; ++chunk) {
        out->sizes[chunk] = Read32(file, at);
        const std::uint32_t compressed = Read32(file, at + 4);
        at += 8;
        if (compressed > file.size() - at) throw std::runtime_error("level file too short for a chunk");
        out->streams[chunk].assign(file.begin() + static_cast<std::ptrdiff_t>(at),
                                   file.begin() + static_cast<std::ptrdiff_t>(at + compressed));
        at += compressed;
    }
}

BenchLevelFiles::BenchLevelFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tr4bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
    try {
        const std::vector<std::uint8_t> large = level_writer::BuildLevelFile(MakeBenchLevel(LargeLevelShape()));
        large_ = WriteLevel(folder_, "large", large);
        largeTrailing_ = WriteLevel(folder_, "large-trailing", large, kTrailingBlockBytes);
        quarter_ = WriteLevel(folder_, "quarter", level_writer::BuildLevelFile(MakeBenchLevel(QuarterLevelShape())));
        tinyPath_ = folder_ + "/tiny.tr4";
        level_writer::WriteFile(tinyPath_, level_writer::BuildLevelFile(TinyLevel()));
        hostile_ = WriteHostileLevels(folder_);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

BenchLevelFiles::~BenchLevelFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}
