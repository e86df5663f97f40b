// View > Openings: the openings between the rooms shown, outlined in green
// over the picture.
#pragma once

#include "level_view/level_tool.h"

namespace level_view {

class OpeningsTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    void AddOverlay(std::vector<OutlineGroup>& groups) const override;
    void LevelShown() override { Update(); }
    void ModeChanged() override { Update(); }
    void ShownRoomsChanged() override { Update(); }

    void ShowOpenings(bool on);

private:
    void Update();

    bool shown_ = false;
    std::vector<LineSegment> lines_;  // of the level shown
};

}  // namespace level_view
