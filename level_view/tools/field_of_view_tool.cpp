/*
 * Offers a radio entry for each of four vertical angles, sets the view camera's angle from the one
 * chosen, and keeps the checked entry in step with whatever angle the camera ends up with. Run
 * only moves the camera; the check follows later through ViewChanged, which rounds the camera's
 * angle to whole degrees and rechecks the entries only when that number has moved.
 */
#include "field_of_view_tool.h"

#include <FL/Fl_Menu_Item.H>

#include <cmath>

#include "base/angles.h"
#include "level_view/level_gl_view.h"

namespace level_view {

namespace {

// Each entry's id is its angle in degrees, so Run reads the angle straight from the id.
constexpr int kAngles[] = {40, 60, 75, 90};

std::string EntryPath(int degrees) {
    return "View/Field of view/" + std::to_string(degrees) + "\u00b0";
}

}  // namespace

std::vector<MenuEntry> FieldOfViewTool::MenuEntries() const {
    std::vector<MenuEntry> entries;
    for (const int degrees : kAngles) {
        int flags = FL_MENU_RADIO;
        if (degrees == world_render::kDefaultFovDegrees) flags |= FL_MENU_VALUE;
        // Only the last angle gets the divider, which sets the group off from the entries after
        // it.
        if (degrees == kAngles[std::size(kAngles) - 1]) flags |= FL_MENU_DIVIDER;
        entries.push_back({EntryPath(degrees), 0, flags, degrees, "", ""});
    }
    return entries;
}

void FieldOfViewTool::Run(int id, bool) {
    SetFieldOfView(static_cast<float>(id));
}

void FieldOfViewTool::SetFieldOfView(float degrees) {
    // Written as a negation so that NaN is refused too; 0, 180 and anything beyond leave the
    // camera as it is.
    if (!(degrees > 0 && degrees < 180)) return;
    world_render::ViewCamera camera = host_.View().Camera();
    camera.fovY = base::DegreesToRadians(degrees);
    host_.View().SetCamera(camera);
}

void FieldOfViewTool::ViewChanged() {
    // The camera's angle may come from elsewhere too (--fov, a flyby camera
    // looked through); the entries show the angle the camera has.
    const long degrees = std::lround(base::RadiansToDegrees(host_.View().Camera().fovY));
    // An angle matching no entry, such as 55, unchecks all four entries.
    if (degrees == checkedDegrees_) return;
    checkedDegrees_ = degrees;
    for (const int angle : kAngles) host_.CheckMenuEntry(EntryPath(angle), angle == degrees);
}

}  // namespace level_view
