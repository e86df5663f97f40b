// View > Alternate groups: each group of the level's alternate rooms
// switched on its own (alternate_groups.h): its alternates stand in the
// normal state in place of the rooms naming them (the view state's
// switched rooms). The entries are the level's groups.
#pragma once

#include <cstdint>
#include <set>

#include "level_view/level_tool.h"

namespace level_view {

class AlternateGroupsTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    void LevelShown() override;
    void ModeChanged() override;

    void SwitchGroup(std::uint8_t group, bool on);
    const std::set<std::uint8_t>& GroupsOn() const { return on_; }

private:
    // Hands the rooms switched to the view state.
    void Apply();

    std::set<std::uint8_t> on_;  // in the level shown
};

}  // namespace level_view
