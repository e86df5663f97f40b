// The levels the level view showed last, newest first, kept in the file
// `recent-levels` beside the other settings ($XDG_CONFIG_HOME/tr4scope/,
// else ~/.config/tr4scope/): one absolute path a line. The file is the
// user's to edit and may be anything: what is read of it is bounded, and
// a line that is no path the view would keep is skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace level_view {

inline constexpr std::size_t kMostRecentLevels = 10;
// Longer than any path the system opens.
inline constexpr std::size_t kMostLevelPathBytes = 4096;
// What is read of the file: room for the list's paths, their ends of line
// and a little more.
inline constexpr std::size_t kMostRecentLevelsBytes = kMostRecentLevels * (kMostLevelPathBytes + 1) + 1024;

// The list's file; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string RecentLevelsFile();

// The paths of `text`, in order: at most kMostRecentLevels, each absolute,
// at most kMostLevelPathBytes long, holding no control byte, and not one
// before it again. Text past kMostRecentLevelsBytes is not looked at (nor
// the line it cuts).
std::vector<std::string> ReadRecentLevels(std::string_view text);

// The list as the file holds it; empty when there is none or it cannot be read.
std::vector<std::string> LoadRecentLevels();

// `path` first, its mention further down gone, the list cut to its bound
// (a path that cannot be kept leaves the list as it was).
std::vector<std::string> WithRecentLevel(std::vector<std::string> levels, const std::string& path);
// The list without `path`.
std::vector<std::string> WithoutRecentLevel(std::vector<std::string> levels, const std::string& path);

// Writes the list (its folder made first); false with the reason in `error`.
bool SaveRecentLevels(const std::vector<std::string>& levels, std::string* error);

}  // namespace level_view
