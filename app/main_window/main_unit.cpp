/*
 * Defines the globals the main window shares. The reference globals are bound to parts of
 * shownLevel, so they name the same objects for the whole run. InitializeMainUnit resets
 * everything and makes d3dMain. FinalizeMainUnit drops it after the window has closed.
 */
#include "main_unit.h"

std::optional<dxMain> d3dMain;
std::unique_ptr<dxDevice8> d3dDevice;
std::unique_ptr<MouseD3D> mouseCamera;
CameraState cameraState;
LoadedLevel shownLevel;
// Bound during static initialization; shownLevel is defined above in this file, so it is built
// before these references.
trLevel& currentLevel = shownLevel.level;
std::shared_ptr<const document::LevelDocument> shownDocument;
std::unique_ptr<Lista_Mesh>& levelMeshes = shownLevel.scene.meshes;
std::unique_ptr<trTextura>& levelTextures = shownLevel.scene.textures;
std::vector<std::unique_ptr<trMoveableD3D>>& moveableObjects = shownLevel.scene.moveables;
std::vector<std::unique_ptr<trStaticMeshD3D>>& staticMeshObjects = shownLevel.scene.staticMeshes;
trMoveableD3D* selectedMoveable = nullptr;
trStaticMeshD3D* selectedStaticMesh = nullptr;
TForm1* Form1 = nullptr;

void InitializeMainUnit(const Direct3DSettings& settings) {
    // Releases anything left from an earlier run before d3dMain is replaced.
    ReleaseSharedObjects();
    cameraState = CameraState{};
    Form1 = nullptr;
    d3dMain.emplace(settings);
}

void FinalizeMainUnit() {
    d3dMain.reset();
}

void ReleaseLevelObjects() {
    // The selection is cleared before the scene so no pointer outlives its object.
    selectedMoveable = nullptr;
    selectedStaticMesh = nullptr;
    shownLevel.scene.Clear();
}

// The window's shut-down order: the level shown (its device resources
// first), the device, the camera.
void ReleaseSharedObjects() {
    selectedMoveable = nullptr;
    selectedStaticMesh = nullptr;
    shownLevel.Release();
    shownDocument.reset();
    // The device goes after the level's device resources, and the camera goes last.
    d3dDevice.reset();
    mouseCamera.reset();
}
