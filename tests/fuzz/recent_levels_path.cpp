/*
 * Reads the input as a recent-levels list and checks every path kept: absolute, non-empty, within
 * the byte bound, free of bytes below 0x20 and present once. The list is then written one path a
 * line and must read back equal. Unlike the table and route paths, any input gives a list,
 * possibly empty.
 */
#include "recent_levels_path.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "checking_device.h"
#include "level_view/recent_levels.h"

namespace load_path {

std::size_t RunRecentLevelsPath(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> levels = level_view::ReadRecentLevels(text);
    if (levels.size() > level_view::kMostRecentLevels)
        checking_d3d::Fault("recent levels past their bound", levels.size());
    std::string again;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string& path = levels[i];
        if (path.empty() || path.front() != '/' || path.size() > level_view::kMostLevelPathBytes)
            checking_d3d::Fault("a recent level's path past its bounds", i);
        if (std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            checking_d3d::Fault("a recent level's path holds a control byte", i);
        if (std::count(levels.begin(), levels.end(), path) != 1) checking_d3d::Fault("a recent level twice", i);
        // The control-byte check rules out a newline inside a path, so each line written reads
        // back as one path.
        again += path + '\n';
    }
    if (level_view::ReadRecentLevels(again) != levels)
        checking_d3d::Fault("recent levels written do not read back the same");
    return levels.size();
}

}  // namespace load_path
