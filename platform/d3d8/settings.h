// Read side of the d3d8_settings switches declared in d3d8.h.
#pragma once

namespace d3d8_settings {
bool RefuseA8R8G8B8();
bool Unavailable();
bool RefuseDevices();
// True once after FailNextPresent, then false again.
bool TakePresentFailure();
}  // namespace d3d8_settings
