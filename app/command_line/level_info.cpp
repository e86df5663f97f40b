#include "app/command_line/level_info.h"

#include "world/decode_world.h"

namespace {

LevelViewInfo CountWorld(const World& world) {
    LevelViewInfo view;
    view.rooms = static_cast<std::int64_t>(world.rooms.size());
    for (const WorldRoom& room : world.rooms) view.roomFaces += static_cast<std::int64_t>(room.faces.size());
    view.placedStatics = static_cast<std::int64_t>(world.statics.size());
    view.items = static_cast<std::int64_t>(world.items.size());
    for (const ItemPlacement& item : world.items) view.itemsDrawn += item.pose != kMarker ? 1 : 0;
    view.alternateRooms = static_cast<std::int64_t>(world.alternatePairs.size());
    return view;
}

}  // namespace

LevelInfo CollectLevelInfo(const LoadedLevel& opened) {
    const trLevel& level = opened.level;
    const LevelScene& scene = opened.scene;
    LevelInfo info;
    info.meshes = scene.meshes ? scene.meshes->GetCount() : 0;
    info.pages = scene.textures ? scene.textures->GetPageCount() : 0;
    info.objectTextures = level.numObjectTextures;
    info.rooms = level.numRooms;
    for (std::size_t i = 0; i < scene.moveables.size(); ++i) {
        const trMoveableD3D& moveable = *scene.moveables[i];
        MoveableInfo entry;
        entry.index = static_cast<std::int64_t>(i);
        entry.meshes = moveable.GetMeshIndices();
        for (const trMeshVertex& offset : moveable.GetOffsets()) {
            entry.offsets.push_back({offset.x, offset.y, offset.z});
        }
        info.moveables.push_back(std::move(entry));
    }
    for (std::size_t j = 0; j < scene.staticMeshes.size(); ++j) {
        info.staticMeshes.push_back({static_cast<std::int64_t>(j), scene.staticMeshes[j]->GetMeshIndex()});
    }
    info.problems = opened.Problems();
    ProblemList worldProblems;
    info.level = CountWorld(DecodeWorld(level, scene.meshes.get(), &worldProblems));
    for (std::string& line : worldProblems.Lines()) info.problems.push_back(std::move(line));
    return info;
}
