// A device without a GPU that checks every upload and draw against the
// sizes of the buffers involved and stops the process (trap) the moment a
// call would read or write outside them. The load-path fuzzer, its
// regression replay and the memory test draw through it: it is fast enough
// for millions of runs and catches faults an OpenGL driver would hide.
#pragma once

#include <cstddef>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/direct3d_settings.h"

namespace checking_d3d {

// Objects of this device interface (the interface object, devices, vertex
// buffers, textures) that exist now. Zero once everything is released.
std::size_t LiveObjects();

// Counts of what the devices were asked to do since the last reset.
struct Statistics {
    std::size_t vertexBuffers = 0;
    std::size_t textures = 0;
    std::size_t draws = 0;
    std::size_t verticesDrawn = 0;
};
const Statistics& GetStatistics();
void ResetStatistics();

// Reports a fault of the caller on stderr and stops the process.
[[noreturn]] void Fault(const char* what, std::size_t a = 0, std::size_t b = 0);

// The interface object, made as Direct3DCreate8 makes the OpenGL one (a
// Direct3DCreator, for dxMain): with settings.refuseA8R8G8B8 its
// CheckDeviceFormat refuses D3DFMT_A8R8G8B8 textures, so a level's 16-bit
// pages are made instead.
IDirect3D8* CreateCheckingDirect3D(UINT sdkVersion, const Direct3DSettings& settings);

}  // namespace checking_d3d
