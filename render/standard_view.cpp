/*
 * Forwards the header's constants to the device's setters, placing the eye on the positive z axis
 * at kEyeDistance and aiming at the origin.
 */
#include "standard_view.h"

namespace standard_view {

void SetBackground(dxDevice8* device) {
    device->SetClearColor(255, 255, 255);
}

void SetProjection(dxDevice8* device, float aspect) {
    device->SetProjection(kNearPlane, kFarPlane, aspect, kFieldOfView);
}

void SetEye(dxDevice8* device) {
    device->SetEyePoint(0.0f, 0.0f, kEyeDistance);
    device->SetLookAtPoint(0.0f, 0.0f, 0.0f);
}

void SetUp(dxDevice8* device, float aspect) {
    SetProjection(device, aspect);
    SetBackground(device);
    SetEye(device);
}

}  // namespace standard_view
