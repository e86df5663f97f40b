// The Khronos glTF validator run over files an export wrote.
#pragma once

#include <string>
#include <vector>

// When the test command has installed the validator (the folder of its
// node_modules in TR4_GLTF_VALIDATOR), it finds no error and no warning in
// the files (names without a single quote).
void ExpectValid(const std::vector<std::string>& paths);
