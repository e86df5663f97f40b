// What the level view shows of a world, as plain data: the switches
// (ViewToggles), the rooms in focus, the rooms whose alternate group is
// switched on, and the items posed otherwise than the world poses them.
// The renderer draws by it and the pick reads it, so that a click meets
// what the picture shows; the world itself is never rewritten for it.
// A room that is not drawn takes its static meshes, items and sprites
// with it.
#pragma once

#include <cstddef>
#include <vector>

#include "view_toggles.h"
#include "world/affine.h"

namespace world_render {

struct ViewState {
    ViewState() = default;
    explicit ViewState(const ViewToggles& shown) : toggles(shown) {}

    ViewToggles toggles;
    // Room focus: by room index, whether the room is drawn; empty: every room.
    std::vector<bool> focus;
    // By room index, the rooms shown as the alternate state shows them
    // whatever the state (both rooms of a pair whose alternate group is
    // switched on); empty: none.
    std::vector<bool> switched;
    // By item index, each part's matrix in the world for an item posed
    // otherwise than at rest (as WorldRenderer::PlaceItem takes them);
    // an item without an entry, or with an empty one, stands as the world
    // poses it.
    std::vector<std::vector<world::Affine>> itemParts;
};

// Whether room `room` is drawn, given whether it is drawn in the normal
// and in the alternate state.
inline bool RoomDrawn(const ViewState& state, std::size_t room, bool inNormalState, bool inAlternateState) {
    if (room < state.focus.size() && !state.focus[room]) return false;
    if (!state.focus.empty() && room >= state.focus.size()) return false;
    const bool alternate = state.toggles.alternateRooms || (room < state.switched.size() && state.switched[room]);
    return alternate ? inAlternateState : inNormalState;
}

}  // namespace world_render
