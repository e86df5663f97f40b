#include "main_unit.h"

std::optional<dxMain> d3dMain;
std::unique_ptr<dxDevice8> d3dDevice;
std::unique_ptr<MouseD3D> mouseCamera;
CameraState cameraState;
trLevel currentLevel{};
std::unique_ptr<Lista_Mesh> levelMeshes;
std::unique_ptr<trTextura> levelTextures;
std::vector<std::unique_ptr<trMoveableD3D>> moveableObjects;
std::vector<std::unique_ptr<trStaticMeshD3D>> staticMeshObjects;
trMoveableD3D* selectedMoveable = nullptr;
trStaticMeshD3D* selectedStaticMesh = nullptr;
TForm1* Form1 = nullptr;

void InitializeMainUnit(const Direct3DSettings& settings) {
    ReleaseSharedObjects();
    cameraState = CameraState{};
    Form1 = nullptr;
    d3dMain.emplace(settings);
}

void FinalizeMainUnit() {
    d3dMain.reset();
}

void ReleaseLevelObjects() {
    selectedMoveable = nullptr;
    selectedStaticMesh = nullptr;
    // The objects borrow the mesh list; the buffers borrow the pages.
    staticMeshObjects.clear();
    moveableObjects.clear();
    levelMeshes.reset();
    levelTextures.reset();
}

// The window's shut-down order: the mesh list with its buffers, the page
// textures, the device (its resources are gone by then), the camera, the
// object arrays, the level's arrays. The objects' destructors touch
// nothing, so they may outlive the list they borrow by these few lines.
void ReleaseSharedObjects() {
    selectedMoveable = nullptr;
    selectedStaticMesh = nullptr;
    levelMeshes.reset();
    levelTextures.reset();
    d3dDevice.reset();
    mouseCamera.reset();
    moveableObjects.clear();
    staticMeshObjects.clear();
    currentLevel = trLevel{};
}
