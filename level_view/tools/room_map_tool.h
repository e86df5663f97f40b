// View > Room map (R): the selected thing's room (or the room in focus)
// from above, under the details panel (room_map.h). A click on a square
// selects it, a click on an opening goes to the room beyond.
#pragma once

#include "level_view/level_tool.h"
#include "level_view/room_map.h"

namespace level_view {

class RoomMapTool : public LevelTool {
public:
    explicit RoomMapTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    std::vector<Panel> Panels() override;
    void LevelShown() override;
    void SelectionChanged() override { Update(); }
    void ModeChanged() override { Update(); }
    void ShownRoomsChanged() override { Update(); }

    void ShowRoomMap(bool wanted);
    bool RoomMapShown() const { return map_->visible() != 0; }
    RoomMap& Map() { return *map_; }

private:
    // Shows the room the selection or the focus names, or hides the map.
    void Update();

    RoomMap* map_;
    bool wanted_ = false;
};

}  // namespace level_view
