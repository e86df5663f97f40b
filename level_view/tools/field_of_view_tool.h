// View > Field of view: the camera's vertical angle, 40 to 90 degrees.
#pragma once

#include "level_view/level_tool.h"

namespace level_view {

class FieldOfViewTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;

    // Sets the angle, in degrees, and checks its entry when there is one.
    void SetFieldOfView(float degrees);
};

}  // namespace level_view
