/*
 * Opens a level without a window. Open reads the file, then MakeDevice tries an offscreen target,
 * the Direct3D object and a device, in that order. The scene is built whether or not a device
 * exists. Problems from reading, building and the device are kept apart, and Problems() joins them
 * in that order.
 */
#include "app/command_line/headless_level.h"

#include "level/load_level_file.h"
#include "platform/d3d8/offscreen_target.h"

namespace {

// The projection the window sets at start-up: its designed outer size
// 956 x 640 in whole-number division gives the aspect 1.
constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 3000.0f;
constexpr float kAspect = static_cast<float>(956 / 640);
constexpr float kFieldOfView = 0.785398185f;

}  // namespace

HeadlessLevel::HeadlessLevel(const Direct3DSettings& settings) : main(settings), level(std::make_unique<trLevel>()) {}

HeadlessLevel::~HeadlessLevel() = default;

dxDevice8* HeadlessLevel::Device() const {
    // Returns null both when no device was made and when the device holds no Direct3D device, so
    // callers test one pointer.
    return device && device->GetD3DDevice() ? device.get() : nullptr;
}

void HeadlessLevel::MakeDevice() {
    target = CreateOffscreenTarget(kPanelWidth, kPanelHeight);
    if (!target) {
        deviceProblem = "No offscreen graphics device: textures and vertex buffers were not made";
        return;
    }
    if (FAILED(main.InitDirect3D()) || FAILED(main.MakeDevice(target.get(), true, &device)) || !Device()) {
        deviceProblem = "The graphics device could not be created: textures and vertex buffers were not made";
        return;
    }
    device->SetClearColor(255, 255, 255);
    device->SetProjection(kNearPlane, kFarPlane, kAspect, kFieldOfView);
}

bool HeadlessLevel::Open(const std::string& path, std::string* error) {
    ProblemList problems;
    if (LoadLevelFile(path.c_str(), level.get(), &problems) == 0) {
        // The reader says why, naming the file; without a reason, say so here.
        const std::vector<std::string> lines = problems.Lines();
        *error = lines.empty() ? "Cannot open \"" + path + "\"." : lines.front();
        // The reader's further lines are appended after the first, separated by spaces.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            *error += " " + lines[i];
        }
        return false;
    }
    // Kept only when the open succeeds; a failed open reports through error alone.
    loadProblems = problems.Lines();
    MakeDevice();
    dxDevice8* drawingDevice = Device();
    // Without a device, main is passed as null as well, so nothing is uploaded.
    BuildLevelScene(level.get(), drawingDevice ? &main : nullptr, drawingDevice, &scene);
    return true;
}

std::vector<std::string> HeadlessLevel::Problems() const {
    std::vector<std::string> all = loadProblems;
    all.insert(all.end(), scene.problems.begin(), scene.problems.end());
    if (!deviceProblem.empty()) {
        all.push_back(deviceProblem);
    }
    return all;
}
