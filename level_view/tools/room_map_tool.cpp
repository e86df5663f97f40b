#include "room_map_tool.h"

#include <FL/Fl_Menu_Item.H>

#include "level_view/tools/room_focus_tool.h"

namespace level_view {

namespace {

constexpr int kMapWidth = 300, kMapHeight = 280;

}  // namespace

RoomMapTool::RoomMapTool(ToolHost& host) : LevelTool(host) {
    map_ = new RoomMap(0, 0, kMapWidth, kMapHeight);
    map_->hide();
    map_->onSquare = [this](const SquarePlace& place) { host_.Select(place); };
    map_->onRoom = [this](std::uint32_t room) { host_.FollowLink("room:" + std::to_string(room)); };
}

std::vector<MenuEntry> RoomMapTool::MenuEntries() const {
    return {{"View/Room map", 'r', FL_MENU_TOGGLE, 0, "the room map", ""}};
}

std::vector<Panel> RoomMapTool::Panels() {
    return {{map_, Dock::ColumnBottom, kMapHeight}};
}

void RoomMapTool::Run(int, bool on) {
    ShowRoomMap(on);
}

void RoomMapTool::ShowRoomMap(bool wanted) {
    wanted_ = wanted;
    host_.CheckMenuEntry("View/Room map", wanted);
    Update();
    host_.PanelsChanged();
}

void RoomMapTool::LevelShown() {
    map_->SetRoom(nullptr, 0);
    Update();
}

void RoomMapTool::Update() {
    const Selection& selection = host_.Session().selection;
    std::optional<std::uint32_t> room;
    if (const SquarePlace* square = std::get_if<SquarePlace>(&selection)) {
        room = square->room;
    } else if (const world::RayHit* hit = HitOf(selection)) {
        room = hit->room;
    } else if (const RoomFocusTool* focus = host_.Find<RoomFocusTool>()) {
        room = focus->FocusedRoom();
    }
    const bool shown = wanted_ && room && !host_.ObjectMode() && host_.Session().HasLevel();
    if (shown && map_->Room() != room) {
        const std::vector<world::WorldRoom>& rooms = host_.Session().World().rooms;
        const world::WorldRoom* corner = *room < rooms.size() ? &rooms[*room] : nullptr;
        map_->SetRoom(&host_.Session().Hidden(), *room, corner != nullptr ? corner->originX : 0,
                      corner != nullptr ? corner->originZ : 0);
    }
    const SquarePlace* square = std::get_if<SquarePlace>(&selection);
    map_->SetSelected(square != nullptr ? std::optional<SquarePlace>(*square) : std::nullopt);
    if (shown == (map_->visible() != 0)) return;
    if (shown) {
        map_->show();
    } else {
        map_->hide();
        map_->SetRoom(nullptr, 0);
    }
    host_.PanelsChanged();
}

}  // namespace level_view
