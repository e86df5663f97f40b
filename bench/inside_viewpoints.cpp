#include "inside_viewpoints.h"

#include "world/room_openings.h"

namespace {

// Eyes stand this far above the floor, inside the doorways' height.
constexpr float kEyeHeight = 1024.0f;
constexpr float kReach = 20480.0f;
constexpr float kInside = 64.0f;

world::Vec3 Middle(const world::RoomOpening& opening) {
    world::Vec3 sum{};
    for (const world::Vec3& corner : opening.corners) sum = sum + corner;
    return world::Vec3{sum.x / 4, sum.y / 4, sum.z / 4};
}

// Which wall of the room's box an opening stands on: 0 west, 1 east, 2
// south (z low), 3 north; -1 for none.
int WallOf(const world::Bounds& box, const world::RoomOpening& opening) {
    const world::Vec3 middle = Middle(opening);
    if (middle.x == box.min.x) return 0;
    if (middle.x == box.max.x) return 1;
    if (middle.z == box.min.z) return 2;
    if (middle.z == box.max.z) return 3;
    return -1;
}

}  // namespace

std::vector<InsideViewpoint> InsideViewpoints(const records::LevelRecords& level, const world::World& world,
                                              std::size_t count) {
    std::vector<InsideViewpoint> viewpoints;
    const std::size_t rooms = world.rooms.size();
    if (rooms == 0) return viewpoints;
    for (std::size_t k = 0; k < count; ++k) {
        InsideViewpoint view;
        view.room = (3 + k * rooms / count) % rooms;
        const world::Bounds& box = world.rooms[view.room].bounds;
        const float eyeY = box.max.y - kEyeHeight;
        const world::Vec3 centre{(box.min.x + box.max.x) / 2, eyeY, (box.min.z + box.max.z) / 2};
        const std::vector<world::RoomOpening> openings = world::RoomOpenings(level, view.room);
        bool walled[4] = {false, false, false, false};
        const world::RoomOpening* east = nullptr;
        const world::RoomOpening* west = nullptr;
        for (const world::RoomOpening& opening : openings) {
            const int wall = WallOf(box, opening);
            if (wall >= 0) walled[wall] = true;
            if (wall == 0) west = &opening;
            if (wall == 1) east = &opening;
        }
        view.kind = static_cast<InsideViewpoint::Kind>(k % 3);
        if (view.kind == InsideViewpoint::Kind::Doorway && !openings.empty()) {
            // In the doorway, looking on into the room beyond.
            // The eye a little inside this room, so that it is in one room.
            const world::RoomOpening& opening = openings[k % openings.size()];
            const world::Vec3 door = Middle(opening);
            const int wall = WallOf(box, opening);
            const float outX = wall == 0 ? -1.0f : wall == 1 ? 1.0f : 0.0f;
            const float outZ = wall == 2 ? -1.0f : wall == 3 ? 1.0f : 0.0f;
            view.eye = world::Vec3{door.x - outX * kInside, eyeY, door.z - outZ * kInside};
            view.target = world::Vec3{door.x + outX * kReach, eyeY, door.z + outZ * kReach};
        } else if (view.kind == InsideViewpoint::Kind::Corridor && (east != nullptr || west != nullptr)) {
            // At one end of the room, looking through the doorway at the
            // other along the row.
            const bool eastward = east != nullptr;
            const world::Vec3 door = Middle(eastward ? *east : *west);
            const float start = eastward ? box.min.x + 512 : box.max.x - 512;
            view.eye = world::Vec3{start, eyeY, door.z};
            view.target = world::Vec3{door.x + (eastward ? kReach : -kReach), eyeY, door.z};
        } else {
            // In the middle, looking at a wall with no doorway where there is one.
            view.kind = InsideViewpoint::Kind::Wall;
            int wall = 2;
            for (int w = 0; w < 4; ++w) {
                if (!walled[w]) {
                    wall = w;
                    break;
                }
            }
            view.eye = centre;
            view.target = wall == 0   ? world::Vec3{box.min.x, eyeY, centre.z}
                          : wall == 1 ? world::Vec3{box.max.x, eyeY, centre.z}
                          : wall == 2 ? world::Vec3{centre.x, eyeY, box.min.z}
                                      : world::Vec3{centre.x, eyeY, box.max.z};
        }
        viewpoints.push_back(view);
    }
    return viewpoints;
}
