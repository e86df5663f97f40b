// Lines from trigger squares to what their triggers act on: from the middle
// of the square's floor to each item activated or looked at, each camera
// shown, each sink the current flows toward and the first camera of each
// flyby played, a colour for each action. Plain lines in file coordinates,
// found with no GL; the trigger lines tool draws them over the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "highlight_overlay.h"
#include "square_details.h"
#include "world/hidden_data.h"
#include "world/world.h"

namespace level_view {

struct TriggerLine {
    world::Vec3 from;         // the middle of the trigger square's floor
    world::Vec3 to;           // where what it acts on stands
    std::uint8_t action = 0;  // world::trigger_action
};

// What trigger lines may end at: an item (its index in the level's
// items, as triggers name it), a camera or sink (in HiddenData::cameras),
// or a flyby sequence (by its number, as triggers name it).
struct TriggerTarget {
    enum class Kind : std::uint8_t { Item, Camera, Flyby };
    Kind kind = Kind::Item;
    std::uint32_t index = 0;
};

// The lines of the triggers on square `place`; of every trigger that acts
// on `target`; of every trigger of the level. Each at most
// kMostOverlayLines; an action whose target the level does not hold (or
// the world leaves out) draws none.
std::vector<TriggerLine> TriggerLinesFrom(const world::HiddenData& hidden, const world::World& world,
                                          const SquarePlace& place);
std::vector<TriggerLine> TriggerLinesTo(const world::HiddenData& hidden, const world::World& world,
                                        const TriggerTarget& target);
std::vector<TriggerLine> AllTriggerLines(const world::HiddenData& hidden, const world::World& world);

// The colour of an action's lines: items activated red, looked at cyan,
// cameras white, sinks blue, flybys orange (as their markers).
OutlineStyle TriggerLineStyle(std::uint8_t action);

// The lines grouped by their style, in the order of the actions.
std::vector<OutlineGroup> TriggerLineGroups(const std::vector<TriggerLine>& lines);

}  // namespace level_view
