// View > Save picture (F12): the view as it was last drawn saved into the
// pictures folder (screenshot.h); the status line says where, or why not.
#pragma once

#include "level_view/level_tool.h"

namespace level_view {

class SavePictureTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;

    void SavePicture();
};

}  // namespace level_view
