// The viewer's device set up as at start-up, on an offscreen target
// instead of the window's panel, and the Open Source path without the
// dialog and the notice.
#pragma once

#include <memory>

#include "level/tr_level.h"
#include "objects/level_scene.h"
#include "platform/d3d8/offscreen_target.h"
#include "render/dx_device8.h"
#include "render/dx_main.h"

class OffscreenViewer {
public:
    static constexpr int kWidth = 640, kHeight = 480;

    // Null when no offscreen GL device can be made here.
    static std::unique_ptr<OffscreenViewer> Create();

    dxMain* Main() { return &main_; }
    dxDevice8* Device() { return device_.get(); }
    RenderTarget* Target() { return target_.get(); }

private:
    OffscreenViewer() = default;

    // Declared in this order so the device goes before its target.
    std::unique_ptr<RenderTarget> target_;
    dxMain main_;
    std::unique_ptr<dxDevice8> device_;
};

// A level record and everything built from it. The scene borrows the
// record, so it is declared after it and goes first.
struct OpenedLevel {
    std::unique_ptr<trLevel> level = std::make_unique<trLevel>();
    LevelScene scene;
};

// LoadLevelFile to the last object built. False when the file cannot be
// opened.
bool OpenLevel(const char* path, OffscreenViewer* viewer, OpenedLevel* out);
