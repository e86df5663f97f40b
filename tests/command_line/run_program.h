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

// Output goes through files in `scratchDir`. Throws std::runtime_error
// when the program cannot be started.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& scratchDir);
