/*
 * Helpers for the level tests. BytesOf copies a LevelArray's stored bytes into a vector for
 * comparison. ParseBlock installs a byte block as a level's decompressed data and runs
 * ParseLevelData over it. TempLevelFile writes bytes to a file that is named afresh for each
 * object and deleted again in its destructor.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "parse_level_data.h"
#include "level_writer.h"
#include "tr_level.h"

template <class T>
std::vector<std::uint8_t> BytesOf(const LevelArray<T>& array) {
    // The elements are read as raw bytes, so two arrays compare equal only when every stored byte
    // matches, in order.
    const auto* first = reinterpret_cast<const std::uint8_t*>(array.data());
    return std::vector<std::uint8_t>(first, first + array.bytes());
}

// Puts `block` into the level as its decompressed level data and parses it.
inline void ParseBlock(const std::vector<std::uint8_t>& block, trLevel& level, ProblemList& problems) {
    level.levelData = LevelArray<std::uint8_t>(block.size());
    // The copy is skipped for an empty block, because memcpy with a null pointer is undefined even
    // for zero bytes.
    if (!block.empty()) std::memcpy(level.levelData.data(), block.data(), block.size());
    // The size is set together with the data, so the parser reads exactly the block's length.
    level.levelDataSize = static_cast<std::uint32_t>(block.size());
    ParseLevelData(&level, problems);
}
inline void ParseBlock(const std::vector<std::uint8_t>& block, trLevel& level) {
    // This overload is for tests that don't look at problems; the discarded list keeps nothing.
    ParseBlock(block, level, ProblemList::Discarded());
}

// A file path in the test's temp folder, removed when the object goes.
class TempLevelFile {
public:
    explicit TempLevelFile(const std::vector<std::uint8_t>& bytes) {
        // The process id plus a per-process counter keep names distinct between objects and
        // between test processes sharing the temp folder.
        static int serial = 0;
        path_ =
            ::testing::TempDir() + "tr4_level_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + ".tr4";
        level_writer::WriteFile(path_, bytes);
    }
    ~TempLevelFile() { std::remove(path_.c_str()); }
    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};
