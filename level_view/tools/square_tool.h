// View > Square tool (G): while on, a click selects the square of the
// room's grid under it (square_details.h), outlined at its floor height;
// the details panel explains it, with links to the rooms, items and
// squares its floor data names.
#pragma once

#include "level_view/level_tool.h"

namespace level_view {

class SquareTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    bool Click(int x, int y) override;
    std::optional<SelectionShape> ShapeOf(const Selection& selection) override;
    std::optional<std::string> DetailsOf(const Selection& selection) override;
    bool FollowLink(const std::string& link) override;

    void SetOn(bool on);
    bool On() const { return on_; }

private:
    bool on_ = false;
};

}  // namespace level_view
