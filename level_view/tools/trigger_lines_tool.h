// Trigger lines (trigger_lines.h): with a trigger square selected, a line
// from it to each item, camera, sink and flyby its triggers act on; with
// an item, camera, sink or flyby camera selected, a line to it from every
// square whose triggers act on it; View > "Trigger lines" (K) draws the lines
// of every trigger of the level. Coloured by action.
#pragma once

#include "level_view/level_tool.h"

namespace level_view {

class TriggerLinesTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    void AddOverlay(std::vector<OutlineGroup>& groups) const override;
    void AddStatus(std::vector<std::string>& parts) const override;
    void LevelShown() override { Update(); }
    void SelectionChanged() override { Update(); }
    void ModeChanged() override { Update(); }

    void ShowAll(bool on);
    // The lines drawn now, grouped by action.
    const std::vector<OutlineGroup>& Groups() const { return groups_; }

private:
    void Update();

    bool all_ = false;
    std::vector<OutlineGroup> groups_;
    std::size_t count_ = 0;
};

}  // namespace level_view
