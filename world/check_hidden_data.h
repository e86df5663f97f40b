// Tests the guarantee hidden_data.h states: every index into its vectors
// (a square's words and entries, an entry's actions, a trigger's square
// and entry) lies inside the vector it names. For tests and the fuzzer.
#pragma once

#include <optional>
#include <string>

#include "hidden_data.h"

namespace world {

// The first broken guarantee, in words; nothing when all hold.
std::optional<std::string> CheckHiddenData(const HiddenData& data);

}  // namespace world
