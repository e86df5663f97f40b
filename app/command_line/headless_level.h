// A level opened without a window: read from its file and built, through
// the same reader and object model as the viewer, on an offscreen device
// the size of the viewer's 3D panel, set up as the window sets up its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/tr_level.h"
#include "objects/level_scene.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/direct3d_settings.h"
#include "render/dx_device8.h"
#include "render/dx_main.h"

class HeadlessLevel {
public:
    static constexpr int kPanelWidth = 321;
    static constexpr int kPanelHeight = 385;

    // The settings go to the Direct3D object the level's device is made with.
    explicit HeadlessLevel(const Direct3DSettings& settings = {});
    ~HeadlessLevel();
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    // False when the file cannot be opened; `error` then says why. Without
    // a graphics device the scene is still built (nothing uploaded) and
    // Device() is null.
    bool Open(const std::string& path, std::string* error);

    const trLevel& Level() const { return *level; }
    const LevelScene& Scene() const { return scene; }
    LevelScene& Scene() { return scene; }
    dxDevice8* Device() const;
    // The reader's problems, then the object model's, then a missing device.
    std::vector<std::string> Problems() const;

private:
    void MakeDevice();

    // Destroyed in reverse order: the scene's device resources, the level
    // they borrow, then the device, Direct3D and last the GL target.
    std::unique_ptr<RenderTarget> target;
    dxMain main;
    std::unique_ptr<dxDevice8> device;
    std::unique_ptr<trLevel> level;
    std::vector<std::string> loadProblems;
    LevelScene scene;
    std::string deviceProblem;
};
