// Where a fixed camera of the level looks. The level stores only its
// place; what it shows is our best knowledge, from the triggers that name
// it: a trigger that shows a camera may also name an item to look at;
// without one, the camera watches the player, who stands on the trigger's
// square. A camera no trigger shows looks at the middle of its room.
#pragma once

#include <cstddef>
#include <cstdint>

#include "camera_shot.h"
#include "hidden_data.h"
#include "world.h"

namespace world {

enum class AimSource : std::uint8_t {
    LookAtItem,     // the item a trigger that shows the camera names with "look at"
    TriggerSquare,  // the middle of a standing player on the square of the first trigger that shows it
    RoomMiddle,     // the middle of its room's box
    Ahead,          // nothing to look at: along +z
};

struct CameraAim {
    CameraShot shot;
    AimSource source = AimSource::Ahead;
    std::uint32_t item = 0;     // LookAtItem: in the level's items
    std::uint32_t trigger = 0;  // LookAtItem, TriggerSquare: in HiddenData::triggers
};

// Camera `camera` (below hidden.cameras.size()) of the level whose world
// and hidden data are given. Items are looked at in the middle of their
// box as the world poses them.
CameraAim AimOfCamera(const World& world, const HiddenData& hidden, std::size_t camera);

}  // namespace world
