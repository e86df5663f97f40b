// View > Room map (R): the selected thing's room (or the room in focus)
// from above, under the details panel (room_map.h). A click on a square
// selects it, a click on an opening goes to the room beyond. View > "Room
// map follows the camera" keeps the map open for the room the camera's eye
// is in instead, changing room as the camera moves. The things placed in
// the room mapped are marked on it.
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
    void ViewChanged() override;

    void ShowRoomMap(bool wanted);
    void FollowCamera(bool on);
    bool RoomMapShown() const { return map_->visible() != 0; }
    RoomMap& Map() { return *map_; }

private:
    // Shows the room the camera is in when following it, else the room the
    // selection or the focus names; or hides the map.
    void Update();
    void MapRoom(std::uint32_t room);

    RoomMap* map_;
    bool wanted_ = false;
    bool follow_ = false;
    std::optional<world::Vec3> eye_;  // the camera's eye at the last update while following
};

}  // namespace level_view
