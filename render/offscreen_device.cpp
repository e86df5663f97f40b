/*
 * Builds an OffscreenDevice in a fixed order: the offscreen target, the Direct3D object, a
 * windowed device on that target, then the standard view. Any failure writes the reason to error
 * and returns null, destroying whatever was already made.
 */
#include "offscreen_device.h"

#include "platform/d3d8/offscreen_target.h"
#include "standard_view.h"

OffscreenDevice::OffscreenDevice(int width, int height, const Direct3DSettings& settings)
    : width_(width), height_(height), main_(settings) {}

OffscreenDevice::~OffscreenDevice() = default;

std::unique_ptr<OffscreenDevice> OffscreenDevice::Create(int width, int height, const Direct3DSettings& settings,
                                                         std::string* error) {
    std::unique_ptr<OffscreenDevice> made(new OffscreenDevice(width, height, settings));
    made->target_ = CreateOffscreenTarget(width, height);
    if (!made->target_) {
        *error = "No offscreen graphics device";
        return nullptr;
    }
    // The calls short-circuit, so a device is only made once the Direct3D object exists.
    if (FAILED(made->main_.InitDirect3D()) ||
        FAILED(made->main_.MakeDevice(made->target_.get(), true, &made->device_)) ||
        made->device_->GetD3DDevice() == nullptr) {
        *error = "The graphics device could not be created";
        return nullptr;
    }
    standard_view::SetUp(made->device_.get(), standard_view::kDesignedAspect);
    return made;
}
