#include "thumbnail_world.h"

#include <algorithm>

#include "objects/level_scene.h"
#include "world/decode_world.h"
#include "world/lone_moveable.h"

namespace {

bool AnyRoomFace(const World& world) {
    return std::any_of(world.rooms.begin(), world.rooms.end(),
                       [](const WorldRoom& room) { return !room.faces.empty(); });
}

}  // namespace

std::optional<World> ThumbnailWorld(const trLevel& level, ProblemList* problems) {
    // Rooms need no mesh list: without one nothing is placed in them, and
    // the items, markers all, are dropped.
    World rooms = DecodeWorld(level, nullptr, problems);
    if (AnyRoomFace(rooms)) {
        rooms.items.clear();
        return rooms;
    }
    const std::unique_ptr<Lista_Mesh> meshes = ParseLevelMeshes(level, problems);
    if (!meshes) return std::nullopt;
    const std::optional<std::size_t> moveable = MostDetailedMoveable(level, *meshes);
    if (!moveable) return std::nullopt;
    World alone = DecodeLoneMoveable(level, *meshes, *moveable, problems);
    if (alone.items.empty()) return std::nullopt;
    return alone;
}
