// Counts what the device sends to GL, so tests can see that redundant
// state changes are filtered out and that draws are batched.
#pragma once

#include <cstdint>

namespace d3d8_statistics {
// GL state calls sent by all devices since the program started (bindings,
// enables, modes, texture parameters, matrices, vertex array set-up).
uint64_t GlStateCallsSent();
// GL draw calls sent by all devices since the program started.
uint64_t GlDrawCallsSent();

// Called by the device's parts as they send a call.
void CountStateCall();
void CountDrawCall();
}  // namespace d3d8_statistics
