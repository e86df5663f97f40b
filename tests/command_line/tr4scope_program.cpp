/*
 * Runs the built tr4scope through RunProgram in a scratch directory of its own, failing the test
 * on sanitizer reports in standard error, and writes level bytes there for the runs to read.
 */
#include "tr4scope_program.h"

#include <gtest/gtest.h>

#include "level_writer.h"

ProgramResult Tr4scopeProgram::Run(const std::vector<std::string>& args, const RunOptions& options) const {
    ProgramResult result = RunProgram(TR4SCOPE_PATH, args, scratch.Dir(), options);
    // The first marker found adds a single failure; the result is still returned so the test's own
    // checks run too.
    for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
        if (result.err.find(marker) != std::string::npos) {
            ADD_FAILURE() << "sanitizer report from tr4scope:\n" << result.err;
            break;
        }
    }
    return result;
}

std::string Tr4scopeProgram::WriteLevel(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string path = scratch.Path(name);
    level_writer::WriteFile(path, bytes);
    return path;
}
