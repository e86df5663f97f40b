// The table of hostile levels: each run through --view, --thumbnail and
// --info as a whole program, its wall time and peak memory against the
// bounds of the level view (about 1 GiB and a few seconds on any file).
#pragma once

#include <string>
#include <vector>

#include "figures.h"
#include "level_files.h"
#include "peak_memory.h"

struct HostileRuns {
    std::string level;    // its name
    std::string command;  // --view, --thumbnail or --info
    std::vector<ProgramRun> runs;
    bool failed = false;  // a run did not end with exit 0
};

// Runs `program` `runs` times on each hostile level with each command.
std::vector<HostileRuns> RunHostileLevels(const std::string& program, const BenchLevelFiles& files, int runs);

// Two figures a level and command: the median seconds and peak MiB.
std::vector<Figure> HostileFigures(const std::vector<HostileRuns>& table);
