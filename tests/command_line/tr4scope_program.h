// Running the built tr4scope program on levels written for a test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch_dir.h"

class Tr4scopeProgram {
public:
    // Fails the running test when the program's output holds a sanitizer
    // report: under ASan and UBSan a fault ends the program with exit code 1,
    // which looks like an ordinary "cannot open".
    ProgramResult Run(const std::vector<std::string>& args, const RunOptions& options = {}) const;
    // Writes `bytes` as a file of the scratch directory; returns its path.
    std::string WriteLevel(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    std::string Path(const std::string& name) const { return scratch.Path(name); }
    std::string Dir() const { return scratch.Dir(); }

private:
    ScratchDir scratch;
};
