#include "app/command_line/headless_render.h"

#include "render/frame_work_budget.h"

bool RenderObject(HeadlessLevel& level, ObjectKind kind, std::size_t index, const CameraValues& camera,
                  RenderedPicture* picture, std::string* error) {
    dxDevice8* device = level.Device();
    if (device == nullptr) {
        *error = "no graphics device to draw with";
        return false;
    }
    // One frame as the window draws it: clear to white, the fixed view,
    // the selected object with the whole-number camera values and the
    // window's bound on a frame's work, present; the device keeps the
    // picture it presents, to be read back.
    device->GetD3DDevice()->KeepFrontBufferPixels(TRUE);
    device->ClearView(true);
    device->SetEyePoint(0, 0, 700);
    device->SetLookAtPoint(0, 0, 0);
    LevelScene& scene = level.Scene();
    FrameWorkBudget budget;
    {
        BoundedDrawing bounded(device, &budget);
        if (kind == ObjectKind::Moveable) {
            scene.moveables.at(index)->Draw(device, camera.panX, camera.panY, camera.rotY, camera.rotX, camera.zoom);
        } else {
            scene.staticMeshes.at(index)->Draw(device, camera.panX, camera.panY, camera.rotY, camera.rotX, camera.zoom);
        }
    }
    picture->polygonsDrawn = budget.PolygonsDrawn();
    picture->polygonsLeftOut = budget.PolygonsLeftOut();
    if (FAILED(device->PresentView())) {
        *error = "the picture could not be presented";
        return false;
    }
    UINT width = 0;
    UINT height = 0;
    std::vector<DWORD> pixels;
    if (FAILED(device->GetD3DDevice()->GetFrontBufferPixels(&width, &height, &pixels)) ||
        pixels.size() != static_cast<std::size_t>(width) * height) {
        *error = "the picture could not be read back";
        return false;
    }
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    picture->pixels.assign(pixels.begin(), pixels.end());
    return true;
}
