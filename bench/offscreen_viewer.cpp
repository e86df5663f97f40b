#include "offscreen_viewer.h"

#include <numbers>

#include "level/load_level_file.h"

std::unique_ptr<OffscreenViewer> OffscreenViewer::Create() {
    std::unique_ptr<OffscreenViewer> viewer(new OffscreenViewer);
    viewer->target_ = CreateOffscreenTarget(kWidth, kHeight);
    if (!viewer->target_ || viewer->main_.InitDirect3D() != 0) return nullptr;
    if (viewer->main_.MakeDevice(viewer->target_.get(), true, &viewer->device_) != 0) return nullptr;
    // As the main window sets it up: white background, the window's aspect
    // ratio in whole numbers, a quarter turn of view.
    dxDevice8* device = viewer->device_.get();
    device->SetClearColor(255, 255, 255);
    device->SetProjection(1.0f, 3000.0f, static_cast<float>(kWidth / kHeight), std::numbers::pi_v<float> / 4);
    device->SetEyePoint(0, 0, 700);
    device->SetLookAtPoint(0, 0, 0);
    return viewer;
}

bool OpenLevel(const char* path, OffscreenViewer* viewer, OpenedLevel* out) {
    ProblemList problems;
    if (LoadLevelFile(path, out->level.get(), &problems) == 0) return false;
    BuildLevelScene(out->level.get(), viewer->Main(), viewer->Device(), &out->scene);
    return true;
}
