// View > Square kinds (T): the squares marked by what their floor data
// holds (square_tints.h), in the rooms shown, with a legend under the view.
#pragma once

#include <FL/Fl_Group.H>

#include "level_view/level_tool.h"

namespace level_view {

class SquareKindsTool : public LevelTool {
public:
    explicit SquareKindsTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    std::vector<Panel> Panels() override;
    void AddOverlay(std::vector<OutlineGroup>& groups) const override;
    void LevelShown() override { Update(); }
    void ModeChanged() override { Update(); }
    void ShownRoomsChanged() override { Update(); }

    void ShowSquareKinds(bool on);
    bool SquareKindsShown() const { return shown_; }

private:
    void Update();

    Fl_Group* legend_;
    bool shown_ = false;
    std::vector<OutlineGroup> tints_;  // of the level shown
};

}  // namespace level_view
