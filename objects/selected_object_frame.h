// One frame of the object panel, as the window draws it whenever it is idle
// and the command line draws it for --render: cleared to the background,
// the selected object drawn from the standard eye with whole-number camera
// values, within the bound on one frame's work, and presented.
#pragma once

#include <cstdint>

#include "render/dx_device8.h"
#include "render/frame_work_budget.h"
#include "tr_moveable_d3d.h"
#include "tr_static_mesh_d3d.h"

// The camera values a frame draws with: the window's camera record
// truncated toward zero.
struct CameraValues {
    std::int32_t rotY = 0;
    std::int32_t rotX = 0;
    std::int32_t zoom = 6;
    std::int32_t panX = 0;
    std::int32_t panY = 0;
};

// At most one of `moveable` and `staticMesh` is set; with neither, the
// frame is the background alone. The budget counts what was drawn and left
// out. Returns PresentView's result: negative when the device is lost.
HRESULT DrawSelectedObjectFrame(dxDevice8* device, trMoveableD3D* moveable, trStaticMeshD3D* staticMesh,
                                const CameraValues& camera, FrameWorkBudget* budget);
