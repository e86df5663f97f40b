// What a texture or vertex buffer knows of the device that made it. The
// device clears the pointer when it goes, so resources that outlive it
// only free their memory.
#pragma once

#include <memory>

class GlDevice;

struct DeviceLink {
    GlDevice* device = nullptr;
};
