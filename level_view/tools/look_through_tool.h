// View > Look through (C), and the "Look through" links of the details of
// a camera or a flyby camera: the view stands at the camera, looking at
// its target (a fixed camera's as world/camera_aim.h decides it, a flyby
// camera's as stored), with its field of view and roll. Esc or any move of
// the camera (a drag, the wheel, flying, framing) gives the user's camera
// back as it was. Object mode keeps the level's camera (the camera's shot)
// and shows it again when it ends: the view is then still looking through
// the camera. The flyby player shows its shots through this tool too.
#pragma once

#include <optional>
#include <string>

#include "level_view/level_tool.h"
#include "world/camera_shot.h"
#include "world_render/view_camera.h"

namespace level_view {

class LookThroughTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    std::vector<KeyHelp> Keys() const override;
    void Run(int id, bool on) override;
    bool Key(int key, bool inView) override;
    bool FollowLink(const std::string& link) override;
    void AddStatus(std::vector<std::string>& parts) const override;
    void CameraTaken() override;
    void LevelShown() override { Forget(); }
    void WindowHidden() override { Forget(); }

    // Looks through a camera (not a sink) or a flyby camera of the level
    // shown; false, and nothing changes, for any other marker or one the
    // level does not hold.
    bool LookThrough(const MarkerRef& marker);
    // Puts the view at `shot`, `what` naming it on the status line; the
    // user's camera is kept the first time, until it is given back.
    void Show(const world::CameraShot& shot, const std::string& what);
    // The user's camera as it was before the first Show; nothing when the
    // view is not looking through a camera.
    void GiveBack();
    bool Looking() const { return userCamera_.has_value(); }
    const std::string& What() const { return what_; }

private:
    // Stops looking through without moving the camera.
    void Forget();

    std::optional<world_render::ViewCamera> userCamera_;
    std::string what_;
};

}  // namespace level_view
