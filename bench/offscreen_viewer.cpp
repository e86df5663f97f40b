/*
 * Creates the bench-size device, dropping its error text; OpenLevel reads a level, then builds it
 * with the device's Main and Device.
 */
#include "offscreen_viewer.h"

#include <string>

std::unique_ptr<OffscreenDevice> CreateBenchDevice() {
    std::string error;
    return OffscreenDevice::Create(kBenchWidth, kBenchHeight, {}, &error);
}

bool OpenLevel(const char* path, OffscreenDevice* viewer, LoadedLevel* out) {
    std::string error;
    if (!out->Read(path, &error)) return false;
    out->Build(viewer->Main(), viewer->Device());
    return true;
}
