// File > Export as glTF... (Ctrl+E): what the view shows (the level, or the
// object of object mode) written as glTF; the status line says where, and
// what the export left out is listed with the level's problems.
#pragma once

#include "level_view/level_tool.h"

namespace level_view {

class ExportTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;

    // Asks for the path with a save dialog, then exports.
    void ExportShownAs();
    void ExportShown(const std::string& path);
};

}  // namespace level_view
