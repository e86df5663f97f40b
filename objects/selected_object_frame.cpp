/*
 * Draws one frame of the object panel: it clears the view, draws the selection within a work
 * budget and presents the frame.
 */
#include "selected_object_frame.h"

#include "render/standard_view.h"

HRESULT DrawSelectedObjectFrame(dxDevice8* device, trMoveableD3D* moveable, trStaticMeshD3D* staticMesh,
                                const CameraValues& camera, FrameWorkBudget* budget) {
    device->ClearView(true);
    {
        BoundedDrawing bounded(device, budget);
        if (moveable != nullptr) {
            standard_view::SetEye(device);
            moveable->Draw(device, camera.panX, camera.panY, camera.rotY, camera.rotX, camera.zoom);
        }
        if (staticMesh != nullptr) {
            standard_view::SetEye(device);
            staticMesh->Draw(device, camera.panX, camera.panY, camera.rotY, camera.rotX, camera.zoom);
        }
    }
    return device->PresentView();
}
