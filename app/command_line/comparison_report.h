// A comparison of two levels (comparison/level_changes.h) as --compare
// writes it: for people, a line per kind that changed with its counts,
// like git diff --stat, then a line per change; or as one JSON object.
#pragma once

#include <string>

#include "comparison/level_changes.h"

namespace command_line {

// Lines of text, each ending in a line end. File names as given, made
// safe for a terminal.
std::string ComparisonText(const comparison::LevelComparison& comparison, const std::string& fileA,
                           const std::string& fileB);

// One line of JSON without its line end: {"a", "b", "same", "summary":
// {kind: {"inA", "inB", "added", "removed", "moved", "changed"}} for each
// kind that changed, "changes": [{"kind", "change", "a", "b", "fields",
// "distance" (a move), "detail", "placeA", "placeB" (where it stands)}],
// "unlisted"}.
std::string ComparisonJson(const comparison::LevelComparison& comparison, const std::string& fileA,
                           const std::string& fileB);

// What a change names, in words: "item 4", "item 4 -> 5" (another index in
// the second level), "square (1, 2) of room 0".
std::string ChangeWhat(const comparison::Change& change);

}  // namespace command_line
