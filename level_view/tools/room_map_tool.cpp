/*
 * Keeps a top-down map panel of one room in step with the level view. Update picks the room from
 * the camera's eye when following, or else from the selected square, the ray hit or the focused
 * room. It then remaps, shows or hides the panel. Clicks on the map go back through the host as a
 * square selection or a room link. Each change of the panel's visibility is followed by
 * PanelsChanged.
 */
#include "room_map_tool.h"

#include <FL/Fl_Menu_Item.H>

#include <cmath>

#include "level_view/level_gl_view.h"
#include "level_view/tools/room_focus_tool.h"
#include "world_render/view_camera.h"

namespace level_view {

namespace {

constexpr int kMapWidth = 300, kMapHeight = 340;
// This is the menu id of the follow toggle. The map toggle uses 0, and Run sends every other id to
// ShowRoomMap.
constexpr int kFollowCamera = 1;

MapPlacement At(MapThing kind, const world::Vec3& place) {
    // A placement keeps only x and z, rounded to whole units, and the height is dropped.
    return {kind, static_cast<std::int32_t>(std::lround(place.x)), static_cast<std::int32_t>(std::lround(place.z))};
}
MapPlacement At(MapThing kind, const world::Position& place) {
    return {kind, place.x, place.z};
}

// The things placed in `room`: those the level files under a room by that
// room, sinks and sound sources (which name none) by the room drawn that
// holds them.
std::vector<MapPlacement> PlacementsIn(const world::World& world, const world::HiddenData& hidden,
                                       const LevelGlView& view, std::uint32_t room) {
    std::vector<MapPlacement> placements;
    for (const world::ItemPlacement& item : world.items)
        if (item.room == room) placements.push_back(At(MapThing::Item, item.position));
    for (const world::StaticPlacement& placement : world.statics)
        if (placement.room == room) placements.push_back(At(MapThing::Static, placement.position));
    // Things with no room of their own are placed by the room the view finds holding their
    // position.
    const auto holds = [&](const world::Position& place) {
        return view.RoomHolding(
                   {static_cast<float>(place.x), static_cast<float>(place.y), static_cast<float>(place.z)}) == room;
    };
    for (const world::Camera& camera : hidden.cameras) {
        // Sinks are placed by position and drawn as markers. Other cameras count only with a room
        // that exists, is not negative and equals this one.
        if (camera.sink ? holds(camera.position)
                        : camera.roomExists && camera.room >= 0 && static_cast<std::uint32_t>(camera.room) == room)
            placements.push_back(At(camera.sink ? MapThing::Marker : MapThing::Camera, camera.position));
    }
    for (const world::FlybySequence& sequence : hidden.flybys)
        for (const world::FlybyCamera& camera : sequence.cameras)
            if (camera.roomExists && camera.room >= 0 && static_cast<std::uint32_t>(camera.room) == room)
                placements.push_back(At(MapThing::Camera, camera.position));
    for (const world::SoundSource& source : hidden.soundSources)
        if (holds(source.position)) placements.push_back(At(MapThing::Marker, source.position));
    for (const world::RoomLight& light : hidden.lights)
        if (light.room == room) placements.push_back(At(MapThing::Marker, light.position));
    for (const world::AiObject& object : hidden.aiObjects)
        if (object.roomExists && object.room >= 0 && static_cast<std::uint32_t>(object.room) == room)
            placements.push_back(At(MapThing::Marker, object.position));
    return placements;
}

}  // namespace

RoomMapTool::RoomMapTool(ToolHost& host) : LevelTool(host) {
    // The map is made hidden at a fixed size. Update shows it once there is a room to map.
    map_ = new RoomMap(0, 0, kMapWidth, kMapHeight);
    map_->hide();
    map_->onSquare = [this](const SquarePlace& place) { host_.Select(place); };
    // A click on an opening goes through FollowLink as a "room:N" link, as in "room:12".
    map_->onRoom = [this](std::uint32_t room) { host_.FollowLink("room:" + std::to_string(room)); };
}

std::vector<MenuEntry> RoomMapTool::MenuEntries() const {
    return {{"View/Room map", 'r', FL_MENU_TOGGLE, 0, "the room map", ""},
            {"View/Room map follows the camera", 0, FL_MENU_TOGGLE, kFollowCamera, "", ""}};
}

std::vector<Panel> RoomMapTool::Panels() {
    return {{map_, Dock::ColumnBottom, kMapHeight}};
}

void RoomMapTool::Run(int id, bool on) {
    if (id == kFollowCamera) {
        FollowCamera(on);
    } else {
        ShowRoomMap(on);
    }
}

void RoomMapTool::FollowCamera(bool on) {
    follow_ = on;
    // This forgets the last eye. Update stores a fresh one only while following.
    eye_.reset();
    host_.CheckMenuEntry("View/Room map follows the camera", on);
    Update();
    host_.PanelsChanged();
}

void RoomMapTool::ViewChanged() {
    if (!follow_) return;
    const world::Vec3 eye = world_render::Eye(host_.View().Camera());
    // Only an eye exactly equal in all three coordinates skips the update.
    if (eye_ && eye_->x == eye.x && eye_->y == eye.y && eye_->z == eye.z) return;
    Update();
}

void RoomMapTool::ShowRoomMap(bool wanted) {
    wanted_ = wanted;
    host_.CheckMenuEntry("View/Room map", wanted);
    Update();
    host_.PanelsChanged();
}

void RoomMapTool::LevelShown() {
    // The old level's room and placements are dropped first, so Update maps afresh even when the
    // new level names the same room number.
    map_->SetRoom(nullptr, 0);
    map_->SetPlacements({});
    eye_.reset();
    Update();
}

void RoomMapTool::MapRoom(std::uint32_t room) {
    const world::World& world = host_.Session().World();
    // A room number past the world's rooms is mapped with origin 0,0.
    const world::WorldRoom* corner = room < world.rooms.size() ? &world.rooms[room] : nullptr;
    map_->SetRoom(&host_.Session().Hidden(), room, corner != nullptr ? corner->originX : 0,
                  corner != nullptr ? corner->originZ : 0);
    map_->SetPlacements(PlacementsIn(world, host_.Session().Hidden(), host_.View(), room));
}

void RoomMapTool::Update() {
    const Selection& selection = host_.Session().selection;
    std::optional<std::uint32_t> room;
    const bool level = host_.Session().HasLevel() && !host_.ObjectMode();
    if (follow_) {
        // Outside every room the map stays on the last room the camera was in.
        eye_ = world_render::Eye(host_.View().Camera());
        // In object mode or with no level, no room is looked up. A camera outside every room keeps
        // the map's current room.
        room = level ? host_.View().RoomHolding(*eye_) : std::nullopt;
        if (!room) room = map_->Room();
    } else if (const SquarePlace* square = std::get_if<SquarePlace>(&selection)) {
        room = square->room;
    } else if (const world::RayHit* hit = HitOf(selection)) {
        room = hit->room;
    } else if (const RoomFocusTool* focus = host_.Find<RoomFocusTool>()) {
        // The focused room is used only when the selection names neither a square nor a hit. If
        // RoomFocusTool is absent, room stays empty.
        room = focus->FocusedRoom();
    }
    // The map shows only when it was asked for or is following, a room was found, and a level is
    // shown outside object mode.
    const bool shown = (wanted_ || follow_) && room && level;
    // Remapping only on a change of room keeps placements from being rebuilt for each selection
    // within the same room.
    if (shown && map_->Room() != room) MapRoom(*room);
    const SquarePlace* square = std::get_if<SquarePlace>(&selection);
    // The selected square is marked even when the room is unchanged. Any non-square selection
    // clears the mark.
    map_->SetSelected(square != nullptr ? std::optional<SquarePlace>(*square) : std::nullopt);
    // This returns when visibility already matches, so PanelsChanged is raised only on an actual
    // show or hide.
    if (shown == (map_->visible() != 0)) return;
    if (shown) {
        map_->show();
    } else {
        map_->hide();
        // A hidden map is emptied, so the next show always goes through MapRoom.
        map_->SetRoom(nullptr, 0);
        map_->SetPlacements({});
    }
    host_.PanelsChanged();
}

}  // namespace level_view
