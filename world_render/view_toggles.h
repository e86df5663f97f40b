// What the level view shows: the kinds of things, the alternate state of
// the rooms, how faces are drawn, and whether rooms hidden behind walls
// are left out.
#pragma once

namespace world_render {

struct ViewToggles {
    bool rooms = true;
    bool staticMeshes = true;
    bool items = true;
    bool sprites = true;          // the rooms' and the items' sprites
    bool alternateRooms = false;  // the alternate state: alternate rooms in place of those they replace
    bool textures = true;         // off: vertex colours only
    bool wireframe = false;
    // Textures seen close up: blended between texels, or each texel a
    // sharp square (the default). From afar they are mipmapped either way.
    bool smoothMagnification = false;
    // On: from inside a room, only the rooms its openings show are drawn
    // (room_visibility.h); off: every room in sight, for comparison.
    bool throughOpenings = true;
};

}  // namespace world_render
