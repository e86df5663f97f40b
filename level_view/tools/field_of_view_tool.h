// View > Field of view: the camera's vertical angle, 40 to 90 degrees.
#pragma once

#include "level_view/level_tool.h"
#include "world_render/view_camera.h"

namespace level_view {

class FieldOfViewTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    void ViewChanged() override;

    // Sets the angle, in degrees; its entry, when there is one, is checked as
    // the view reports the change.
    void SetFieldOfView(float degrees);

private:
    long checkedDegrees_ =
        static_cast<long>(world_render::kDefaultFovDegrees);  // the angle whose entry is checked, if any
};

}  // namespace level_view
