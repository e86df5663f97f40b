/*
 * Draws one moveable or static mesh of a level scene through the same selected-object frame the
 * viewer uses, with a work budget that counts drawn and left-out polygons. It then reads the
 * presented front buffer back into a picture. The device is told to keep its presented pixels
 * before drawing, so the read-back after the present finds them.
 */
#include "app/command_line/headless_render.h"

#include "objects/selected_object_frame.h"
#include "render/frame_work_budget.h"

namespace command_line {

bool RenderObject(OffscreenDevice& offscreen, LevelScene& scene, world::LevelPart::Kind kind, std::size_t index,
                  const CameraValues& camera, RenderedPicture* picture, std::string* error) {
    dxDevice8* device = offscreen.Device();
    // The device keeps the picture it presents, to be read back.
    device->GetD3DDevice()->KeepFrontBufferPixels(TRUE);
    FrameWorkBudget budget;
    // Any kind other than Moveable is taken as a static mesh; at() throws std::out_of_range if the
    // index is outside the scene's list.
    const bool moveable = kind == world::LevelPart::Kind::Moveable;
    const HRESULT presented =
        DrawSelectedObjectFrame(device, moveable ? scene.moveables.at(index).get() : nullptr,
                                moveable ? nullptr : scene.staticMeshes.at(index).get(), camera, &budget);
    // The polygon counts are filled in even when presenting fails.
    picture->polygonsDrawn = budget.PolygonsDrawn();
    picture->polygonsLeftOut = budget.PolygonsLeftOut();
    if (FAILED(presented)) {
        *error = "the picture could not be presented";
        return false;
    }
    UINT width = 0;
    UINT height = 0;
    std::vector<DWORD> pixels;
    // A buffer whose size does not match width times height is treated as unreadable rather than
    // copied.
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

}  // namespace command_line
