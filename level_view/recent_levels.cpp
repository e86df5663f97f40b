/*
 * Reads, edits and writes the recent-levels list. ReadRecentLevels turns bounded text into a clean
 * list, WithRecentLevel and WithoutRecentLevel return changed copies, and SaveRecentLevels writes
 * one path a line through a ReplacingFile. Keepable is the one rule that reading and adding both
 * apply.
 */
#include "recent_levels.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "file_output/replacing_file.h"
#include "settings_folder.h"

namespace level_view {

namespace {

bool Keepable(std::string_view path) {
    // Every byte below 0x20 is refused, '\n' and '\r' among them, so a kept path can never split
    // or end a line of the file.
    if (path.empty() || path.front() != '/' || path.size() > kMostLevelPathBytes) return false;
    return std::none_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

std::string RecentLevelsFile() {
    return SettingFile("recent-levels");
}

std::vector<std::string> ReadRecentLevels(std::string_view text) {
    if (text.size() > kMostRecentLevelsBytes) {
        // Whole lines only: a path cut off at the bound is no path.
        text = text.substr(0, kMostRecentLevelsBytes);
        // For example, if the bound falls inside "/b/c.tr4", everything after the last newline
        // before it is dropped. Text with no newline before the bound yields no lines at all.
        const std::size_t lastEnd = text.rfind('\n');
        text = text.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
    }
    std::vector<std::string> levels;
    while (!text.empty() && levels.size() < kMostRecentLevels) {
        // A last line without '\n' makes find return npos; min turns that into the text's size,
        // and the remove_prefix below then empties the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // A file edited on Windows ends its lines so.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!Keepable(line)) continue;
        // A repeated path keeps its first place, the nearer the top.
        if (std::find(levels.begin(), levels.end(), line) == levels.end()) levels.emplace_back(line);
    }
    return levels;
}

std::vector<std::string> LoadRecentLevels() {
    const std::string file = RecentLevelsFile();
    if (file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    // At most kMostRecentLevelsBytes are read; gcount gives how many actually came, so a shorter
    // file shrinks the text.
    std::string text(kMostRecentLevelsBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return ReadRecentLevels(text);
}

std::vector<std::string> WithRecentLevel(std::vector<std::string> levels, const std::string& path) {
    if (!Keepable(path)) return levels;
    // For example, [a, b, c] with b gives [b, a, c]. Adding a new path to a full list of ten drops
    // the last one.
    levels = WithoutRecentLevel(std::move(levels), path);
    levels.insert(levels.begin(), path);
    if (levels.size() > kMostRecentLevels) levels.resize(kMostRecentLevels);
    return levels;
}

std::vector<std::string> WithoutRecentLevel(std::vector<std::string> levels, const std::string& path) {
    levels.erase(std::remove(levels.begin(), levels.end(), path), levels.end());
    return levels;
}

bool SaveRecentLevels(const std::vector<std::string>& levels, std::string* error) {
    const std::string file = RecentLevelsFile();
    if (file.empty()) {
        *error = "there is no settings folder (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    std::error_code failure;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), failure);
    if (failure) {
        *error = "the folder of \"" + file + "\" cannot be made: " + failure.message();
        return false;
    }
    std::string text;
    for (const std::string& level : levels) text += level + '\n';
    file_output::ReplacingFile out(file);
    // Each step runs only if the one before it succeeded, so `error` holds the reason from the
    // first step that failed.
    return out.Open(error) && out.Write(text.data(), text.size(), error) && out.Commit(error);
}

}  // namespace level_view
