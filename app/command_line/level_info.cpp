/*
 * Collects the --info report from an opened level and its typed records. It takes the object
 * model's counts (meshes, texture pages, object textures, rooms), one entry per moveable (mesh
 * indices, offsets, animation count, type and name) and one per static mesh. It then adds the
 * placement counts and hidden-data counts decoded from the records. Problems found while opening
 * come first; those found while decoding placements and hidden data are added only if not already
 * listed.
 */
#include "app/command_line/level_info.h"

#include "world/animation_ranges.h"
#include "world/decode_world.h"
#include "world/hidden_data_decoder.h"
#include "world/world_counts.h"

namespace command_line {

namespace {

// Widens the world counts into the view's signed fields. itemsDrawn leaves out markers: for
// example, 40 items of which 6 are markers gives 34.
LevelViewInfo ViewInfo(const world::WorldCounts& counts) {
    LevelViewInfo view;
    view.rooms = static_cast<std::int64_t>(counts.rooms);
    view.roomFaces = static_cast<std::int64_t>(counts.roomFaces);
    view.placedStatics = static_cast<std::int64_t>(counts.statics);
    view.items = static_cast<std::int64_t>(counts.items);
    view.itemsDrawn = static_cast<std::int64_t>(counts.items - counts.markers);
    view.alternateRooms = static_cast<std::int64_t>(counts.alternatePairs);
    return view;
}

// Fills in only the hidden-data fields of a view that ViewInfo has already made, leaving its other
// fields as they are.
void AddHiddenCounts(const world::HiddenDataCounts& counts, LevelViewInfo& view) {
    view.triggers = static_cast<std::int64_t>(counts.triggers);
    view.cameras = static_cast<std::int64_t>(counts.cameras);
    view.sinks = static_cast<std::int64_t>(counts.sinks);
    view.flybySequences = static_cast<std::int64_t>(counts.flybySequences);
    view.soundSources = static_cast<std::int64_t>(counts.soundSources);
    view.lights = static_cast<std::int64_t>(counts.lights);
    view.aiObjects = static_cast<std::int64_t>(counts.aiObjects);
    view.roomSprites = static_cast<std::int64_t>(counts.roomSprites);
}

}  // namespace

LevelInfo CollectLevelInfo(const LoadedLevel& opened, const records::LevelRecords& records,
                           const world::ObjectTypeNames& names) {
    const trLevel& level = opened.level;
    const LevelScene& scene = opened.scene;
    LevelInfo info;
    // A scene without a mesh or texture store reports 0 instead of dereferencing a null pointer.
    info.meshes = scene.meshes ? scene.meshes->GetCount() : 0;
    info.pages = scene.textures ? scene.textures->GetPageCount() : 0;
    info.objectTextures = level.numObjectTextures;
    info.rooms = level.numRooms;
    // Ranges are indexed by moveable, like scene.moveables. A moveable past their end keeps the
    // entry's default animation count.
    const std::vector<world::AnimationRange> animations = world::AnimationRanges(level);
    for (std::size_t i = 0; i < scene.moveables.size(); ++i) {
        const trMoveableD3D& moveable = *scene.moveables[i];
        MoveableInfo entry;
        entry.index = static_cast<std::int64_t>(i);
        entry.meshes = moveable.GetMeshIndices();
        for (const trMeshVertex& offset : moveable.GetOffsets()) {
            entry.offsets.push_back({offset.x, offset.y, offset.z});
        }
        if (i < animations.size()) entry.animations = animations[i].Count();
        // The records may hold fewer moveables than the scene; such entries keep their default
        // type and no type name.
        if (i < records.moveables.size()) {
            entry.type = records.moveables[i].objectId;
            if (const std::optional<std::string_view> name = names.NameOf(entry.type)) entry.typeName = *name;
        }
        info.moveables.push_back(std::move(entry));
    }
    for (std::size_t j = 0; j < scene.staticMeshes.size(); ++j) {
        info.staticMeshes.push_back({static_cast<std::int64_t>(j), scene.staticMeshes[j]->GetMeshIndex()});
    }
    // A separate list, so the appends below never change the problems held by `opened`.
    ProblemList problems = opened.Problems();
    ProblemList worldProblems, hiddenProblems;
    // The object model has decoded and checked every mesh: the world counts
    // what the level places without decoding the meshes again.
    info.level = ViewInfo(world::CountWorld(world::DecodeWorldPlacements(records, worldProblems)));
    AddHiddenCounts(world::CountHiddenData(world::DecodeHiddenData(records, hiddenProblems)), info.level);
    // The world still meets the mesh pointers and trees the object model
    // has reported, and the hidden data the sprites and animated textures
    // the world has met: each is listed once.
    problems.AppendUnlisted(worldProblems);
    problems.AppendUnlisted(hiddenProblems);
    info.problems = problems.Lines();
    return info;
}

}  // namespace command_line
