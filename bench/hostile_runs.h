// The table of hostile levels: each run through its commands (--view,
// --thumbnail, --info, the exports, --list rooms) as a whole program, as a
// user or a file manager would, its wall time and peak memory against the
// level's bounds.
#pragma once

#include <string>
#include <vector>

#include "figures.h"
#include "level_files.h"
#include "peak_memory.h"

struct HostileRuns {
    std::string level;  // its name
    HostileCommand command;
    double mostPeakMiB = 0;
    std::vector<ProgramRun> runs;
    bool failed = false;  // a run did not end with exit 0
};

// Runs `program` `runs` times on each hostile level with each of its commands.
std::vector<HostileRuns> RunHostileLevels(const std::string& program, const BenchLevelFiles& files, int runs);

// Two figures a level and command: the median seconds and peak MiB; and
// for a level exported and listed, the export's peak against --list
// rooms' (at most 2).
std::vector<Figure> HostileFigures(const std::vector<HostileRuns>& table);
