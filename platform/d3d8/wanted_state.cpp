/*
 * Builds the default wanted state and compares two states field by field, so that consecutive
 * draws needing no GL change between them can be found.
 */
#include "wanted_state.h"

#include <cstring>

#include "d3dx8.h"

WantedState WantedState::Defaults(bool depthBuffer) {
    WantedState state;
    state.zEnable = depthBuffer ? D3DZB_TRUE : D3DZB_FALSE;
    D3DXMatrixIdentity(&state.world);
    D3DXMatrixIdentity(&state.view);
    D3DXMatrixIdentity(&state.projection);
    return state;
}

bool WantedState::DrawsLike(const WantedState& other) const {
    return zEnable == other.zEnable && fillMode == other.fillMode && shadeMode == other.shadeMode &&
           cullMode == other.cullMode && lighting == other.lighting && colorOp == other.colorOp &&
           colorArg1 == other.colorArg1 && magFilter == other.magFilter && minFilter == other.minFilter &&
           texture == other.texture && stream == other.stream && stride == other.stride && fvf == other.fvf &&
           std::memcmp(&world, &other.world, sizeof world) == 0 && std::memcmp(&view, &other.view, sizeof view) == 0 &&
           std::memcmp(&projection, &other.projection, sizeof projection) == 0;
}
