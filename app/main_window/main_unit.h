// The objects the main window's handlers share, and the unit's set-up and
// release. One GUI thread uses them all.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "camera_state.h"
#include "document/level_document.h"
#include "level/tr_level.h"
#include "objects/lista_mesh.h"
#include "objects/loaded_level.h"
#include "objects/tr_moveable_d3d.h"
#include "objects/tr_static_mesh_d3d.h"
#include "objects/tr_textura.h"
#include "render/dx_device8.h"
#include "render/dx_main.h"
#include "view/mouse_d3d.h"

class TForm1;

// Made by InitializeMainUnit before the application starts and destroyed by
// FinalizeMainUnit after it has ended, releasing the Direct3D object last.
extern std::optional<dxMain> d3dMain;
extern std::unique_ptr<dxDevice8> d3dDevice;
extern std::unique_ptr<MouseD3D> mouseCamera;
extern CameraState cameraState;
// The level shown and everything built from it; the globals below name
// its parts.
extern LoadedLevel shownLevel;
extern trLevel& currentLevel;
// The document Open Source read the level shown from; currentLevel's arrays
// are views of its record's (level_document.h). Null until a level is open.
extern std::shared_ptr<const document::LevelDocument> shownDocument;
extern std::unique_ptr<Lista_Mesh>& levelMeshes;  // null until a level is open
extern std::unique_ptr<trTextura>& levelTextures;
// Entry i stands for moveable i of currentLevel and entry i of ListBox1.
extern std::vector<std::unique_ptr<trMoveableD3D>>& moveableObjects;
// Entry j stands for static mesh j of currentLevel and entry j of ListBox2.
extern std::vector<std::unique_ptr<trStaticMeshD3D>>& staticMeshObjects;
// At most one of the two is set; they point into the arrays above.
extern trMoveableD3D* selectedMoveable;
extern trStaticMeshD3D* selectedStaticMesh;
extern TForm1* Form1;

// Constructs d3dMain with the settings for its Direct3D object and puts
// every other global into its starting state.
void InitializeMainUnit(const Direct3DSettings& settings = {});
// Destroys d3dMain; call after the main window has closed.
void FinalizeMainUnit();

// Releases what a level and the device hold, at shut-down: the level shown
// (its drawable objects, texture pages and mesh list, then the record's
// arrays), the device, the camera controller. Device resources go before
// the device; the Direct3D object stays for FinalizeMainUnit.
void ReleaseSharedObjects();

// Releases the drawable objects, texture pages and mesh list of the level
// shown, and clears the selection; the level record stays.
void ReleaseLevelObjects();
