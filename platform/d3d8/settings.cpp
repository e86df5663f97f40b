/*
 * Stores the d3d8_settings switches as file-level flags: the setters write them and the readers
 * return them. The present failure is cleared when it is read.
 */
#include "settings.h"

#include "d3d8.h"

namespace d3d8_settings {
namespace {
bool refuseA8R8G8B8 = false;
bool failNextPresent = false;
bool unavailable = false;
bool refuseDevices = false;
}  // namespace

void SetRefuseA8R8G8B8(bool refuse) {
    refuseA8R8G8B8 = refuse;
}
void FailNextPresent() {
    failNextPresent = true;
}
void SetUnavailable(bool value) {
    unavailable = value;
}
void SetRefuseDevices(bool refuse) {
    refuseDevices = refuse;
}

bool RefuseA8R8G8B8() {
    return refuseA8R8G8B8;
}
bool Unavailable() {
    return unavailable;
}
bool RefuseDevices() {
    return refuseDevices;
}
// Calling FailNextPresent twice before a read still gives one failure, because the flag is a bool,
// not a count.
bool TakePresentFailure() {
    const bool fail = failNextPresent;
    failNextPresent = false;
    return fail;
}
}  // namespace d3d8_settings
