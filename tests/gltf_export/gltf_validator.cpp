/*
 * Builds a shell command that runs a Node validation script over the given files, reads its
 * combined output, and fails the test with that output when the script exits nonzero.
 */
#include "gltf_validator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

void ExpectValid(const std::vector<std::string>& paths) {
    const char* modules = std::getenv("TR4_GLTF_VALIDATOR");
    if (modules == nullptr || *modules == '\0' || paths.empty()) return;
    std::string command =
        "NODE_PATH='" + std::string(modules) + "' node '" TR4_SOURCE_DIR "/tests/gltf_export/validate_gltf.js'";
    for (const std::string& path : paths) command += " '" + path + "'";
    // Merging stderr into the pipe keeps the validator's error messages in the failure report.
    FILE* run = popen((command + " 2>&1").c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string report;
    char line[512];
    while (std::fgets(line, sizeof line, run) != nullptr) report += line;
    EXPECT_EQ(pclose(run), 0) << report;
}
