// The windowed viewer: runs the application with its main window until the
// window is closed. With a file name, that file is opened at start-up as if
// chosen with File > Open Source; with `levelViewInFront`, the level view
// then opens on it in front, beside the main window, its camera
// `levelViewCamera` when one is given. Returns the program's exit code: 0,
// or 1 when there is no display to show the window on.
#pragma once

#include <optional>

#include "world_render/view_camera.h"

int RunViewer(const char* fileToOpen, bool levelViewInFront = false,
              const std::optional<world_render::ViewCamera>& levelViewCamera = std::nullopt);
