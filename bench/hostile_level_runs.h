// The hostile levels whose frames would be the heaviest without the level
// view's bound on a frame's work (rooms of screen-filling rectangles, and a
// moveable of screen-filling quads), each run through --view and
// --thumbnail as a user or a file manager would: the whole run's time and
// peak memory, against what a thumbnailer is allowed.
#pragma once

#include <string>
#include <vector>

#include "figures.h"

// Writes the levels into a temporary folder, runs `program` on each case
// `runs` times and gives two figures a case: its median seconds and its
// median peak resident memory. Throws std::runtime_error when the levels
// cannot be written.
std::vector<Figure> MeasureHostileLevelRuns(const std::string& program, int runs);
