// Level files for the main window tests, written with the level writer
// into a folder of this test process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "level_writer.h"

namespace test_levels {

// One opaque red texture page (both depths) and one mesh, a square of
// 200 x 200 level units facing the viewer from both sides; every moveable
// and static mesh uses that mesh.
level_writer::Level RedSquareLevel(int moveables, int staticMeshes);

// Writes the level (with the damage) to a file named `name` in the test
// folder and returns its path.
std::string Write(const std::string& name, const level_writer::Level& level, const level_writer::Damage& damage = {});

// Writes `bytes` to a file named `name` in the test folder; returns its path.
std::string WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);

// A path in the test folder where no file exists.
std::string MissingFile();

}  // namespace test_levels
