// Switches outside the device interface, for the command line and the
// tests: they are given to the Direct3D object when it is made, so each
// object answers by its own and nothing is shared between them.
#pragma once

#include "d3d8.h"

struct Direct3DSettings {
    // Direct3DCreate8 returns null, as on a machine without OpenGL.
    bool unavailable = false;
    // CheckDeviceFormat refuses D3DFMT_A8R8G8B8 textures, so the 16-bit
    // ones are used.
    bool refuseA8R8G8B8 = false;
    // CreateDevice fails, as on a display that can make no GL context.
    bool refuseDevices = false;
};

// Null when the settings say so or no OpenGL implementation can be reached.
IDirect3D8* Direct3DCreate8(UINT sdkVersion, const Direct3DSettings& settings);

// A function that makes the Direct3D object: Direct3DCreate8 above, or a
// stand-in device such as the one the fuzz tests check buffer accesses with.
using Direct3DCreator = IDirect3D8* (*)(UINT sdkVersion, const Direct3DSettings& settings);

// Makes the next Present of `device` fail, once, as when a device is lost.
// False when `device` is not one of this layer's OpenGL devices.
bool FailNextPresent(IDirect3DDevice8* device);
