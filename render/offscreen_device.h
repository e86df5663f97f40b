// The object panel's device without a window: the Direct3D object and a
// device on an offscreen target of a fixed size, set up with the standard
// view at the window's designed aspect. The command line, the tests and the
// benchmarks all draw objects through one.
#pragma once

#include <memory>
#include <string>

#include "dx_device8.h"
#include "dx_main.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/direct3d_settings.h"

class OffscreenDevice {
public:
    // Null with the reason in `error` when no device can be made here. The
    // settings go to the Direct3D object.
    static std::unique_ptr<OffscreenDevice> Create(int width, int height, const Direct3DSettings& settings,
                                                   std::string* error);
    ~OffscreenDevice();
    OffscreenDevice(const OffscreenDevice&) = delete;
    OffscreenDevice& operator=(const OffscreenDevice&) = delete;

    dxMain* Main() { return &main_; }
    dxDevice8* Device() { return device_.get(); }
    RenderTarget* Target() { return target_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    OffscreenDevice(int width, int height, const Direct3DSettings& settings);

    int width_;
    int height_;
    // Declared in this order so that the device goes before the Direct3D
    // object and both before the target they draw into. Whatever is made
    // on the device must go before this object.
    std::unique_ptr<RenderTarget> target_;
    dxMain main_;
    std::unique_ptr<dxDevice8> device_;
};
