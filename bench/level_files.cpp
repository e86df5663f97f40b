#include "level_files.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "bench_level.h"
#include "level_writer.h"

namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, size_t at) {
    if (at + 4 > bytes.size()) throw std::runtime_error("level file too short for its chunk table");
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

BenchLevelFile WriteLevel(const std::string& folder, const char* name, const BenchLevelShape& shape) {
    BenchLevelFile file;
    file.path = folder + "/" + name + ".tr4";
    const std::vector<std::uint8_t> bytes = level_writer::BuildLevelFile(MakeBenchLevel(shape));
    level_writer::WriteFile(file.path, bytes);
    ReadChunkStreams(bytes, &file);
    file.fileBytes = bytes.size();
    return file;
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
        large_ = WriteLevel(folder_, "large", LargeLevelShape());
        quarter_ = WriteLevel(folder_, "quarter", QuarterLevelShape());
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
