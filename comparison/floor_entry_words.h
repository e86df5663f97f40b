// A square's floor-data entry in plain words, as the square tool says it
// without its links: "Pad trigger, mask 11111: activates item 3",
// "Opening into room 2", "Floor slope: x 2, z -1".
#pragma once

#include <string>

#include "world/hidden_data.h"

namespace comparison {

std::string FloorEntryWords(const world::HiddenData& hidden, const world::FloorEntry& entry);
// Every entry of the square's list, joined by "; "; empty for none.
std::string SquareFloorWords(const world::HiddenData& hidden, const world::Square& square);

}  // namespace comparison
