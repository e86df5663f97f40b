// Runs a program with arguments and collects its exit status and output.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    bool exited = false;  // false: killed by a signal
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

// How the program's world differs from a plain run.
struct RunOptions {
    // Standard output is closed when the program starts.
    bool closedStandardOutput = false;
    // Standard output goes to this file (e.g. /dev/full) instead of being
    // collected.
    std::string standardOutputPath;
    // Bytes any one file may grow to; writes past it fail as on a full disk
    // (RLIMIT_FSIZE, with SIGXFSZ ignored). Negative: no limit.
    long long fileSizeLimit = -1;
    // With fileSizeLimit: a write past it kills the program (SIGXFSZ), as
    // it does by default, instead of failing.
    bool fileSizeLimitKills = false;
    // Bytes of address space the program may take (RLIMIT_AS), so that a
    // large allocation fails. Negative: no limit.
    long long addressSpaceLimit = -1;
    // The program starts in the scratch directory rather than here.
    bool startsInScratchDir = false;
    // DISPLAY is unset, as on a machine without one.
    bool withoutDisplay = false;
};

// Output goes through files in `scratchDir`. Throws std::runtime_error
// when the program cannot be started.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& scratchDir, const RunOptions& options = {});
