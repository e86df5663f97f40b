// View > Only this room (O): the selected thing's room (or the one looked
// at) and the rooms within a depth of openings (+ and -) drawn, the rest
// hidden (room_focus.h; the view state's focus). While on, the focus
// follows a new selection into its room. The depth stays from level to
// level; the focus is the level's.
#pragma once

#include <cstdint>
#include <optional>

#include "level_view/level_tool.h"

namespace level_view {

class RoomFocusTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    void AddStatus(std::vector<std::string>& parts) const override;
    void LevelShown() override { focus_ = {}; }
    void SelectionChanged() override;
    void ModeChanged() override;

    // False when there is no room to focus on.
    bool FocusRoom(bool on);
    void SetFocusDepth(int depth);
    bool RoomFocused() const { return focus_.room.has_value(); }
    // The room in focus, when one is.
    const std::optional<std::uint32_t>& FocusedRoom() const { return focus_.room; }

private:
    // Hands the rooms in focus to the view state.
    void Apply();

    int depth_ = 1;
    struct Focus {
        std::optional<std::uint32_t> room;
        std::vector<bool> rooms;  // by room, those drawn
    };
    Focus focus_;
};

}  // namespace level_view
