// Checks the guarantees a decoded world makes (listed in world.h), for the
// tests and the fuzz build: a decode that broke one is a fault of ours,
// never of the file. Linear in the world's size.
#pragma once

#include <optional>
#include <string>

#include "world.h"

namespace world {

// The first guarantee the world breaks, in words; nothing when it keeps
// them all.
std::optional<std::string> CheckWorld(const World& world);

}  // namespace world
