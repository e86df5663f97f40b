/*
 * Builds the typed views of a trLevel. Most arrays are wrapped in the member initialisers, each
 * room is copied into a RoomRecords, and moveables and overlaps become spans cut to HeldCount.
 * Three id maps are then filled from those views, and the lookups only consult these maps.
 */
#include "level_records.h"

#include <algorithm>

namespace records {

namespace {

RoomRecords ReadRoom(const trRoom& room) {
    RoomRecords out;
    // The four info fields are taken in order as origin x, origin z, bottom y and top y.
    out.originX = static_cast<std::int32_t>(room.info[0]);
    out.originZ = static_cast<std::int32_t>(room.info[1]);
    out.yBottom = static_cast<std::int32_t>(room.info[2]);
    out.yTop = static_cast<std::int32_t>(room.info[3]);
    out.flags = room.flags;
    out.alternateRoom = room.alternateRoom;
    out.xSectors = room.numXSectors;
    out.zSectors = room.numZSectors;
    out.waterScheme = room.tailBytes[0];
    out.reverb = room.tailBytes[1];
    out.alternateGroup = room.tailBytes[2];
    out.vertices = {room.vertices, room.numVertices};
    out.rectangles = {room.rectangles, room.numRectangles};
    out.triangles = {room.triangles, room.numTriangles};
    out.sprites = {room.sprites, room.numSprites};
    out.portals = {room.portals, room.numPortals};
    // The sector count is multiplied in 64 bits, so 65535 × 65535 cannot wrap before RecordArray
    // caps it at what the array holds.
    out.sectors = {room.sectors, std::uint64_t{room.numXSectors} * room.numZSectors};
    out.lights = {room.lights, room.numLights};
    out.statics = {room.statics, room.numStatics};
    return out;
}

// The key is converted to the map's key type before the lookup.
template <class Key, class Found>
std::optional<std::uint32_t> Find(const std::unordered_map<Key, std::uint32_t>& map, Found key) {
    const auto found = map.find(static_cast<Key>(key));
    if (found == map.end()) return std::nullopt;
    return found->second;
}

}  // namespace

LevelRecords::LevelRecords(const trLevel& level)
    : staticMeshes(level.staticMeshes, level.numStaticMeshes),
      animations(level.animations, level.numAnimations),
      items(level.items, level.numItems),
      cameras(level.cameras, level.numCameras),
      flybyCameras(level.flybyCameras, level.numFlybyCameras),
      soundSources(level.soundSources, level.numSoundSources),
      aiObjects(level.aiObjects, level.numAIObjects),
      spriteTextures(level.spriteTextures, level.numSpriteTextures),
      spriteSequences(level.spriteSequences, level.numSpriteSequences),
      boxes(level.boxes, level.numBoxes),
      zones(level.zones, level.numBoxes),
      level_(level) {
    // Only rooms both counted and present in the vector are read, so a count above rooms.size()
    // never indexes past its end.
    const std::size_t roomCount = std::min<std::size_t>(level.numRooms, level.rooms.size());
    rooms.reserve(roomCount);
    for (std::size_t r = 0; r < roomCount; ++r) rooms.push_back(ReadRoom(level.rooms[r]));
    moveables = {level.moveables.data(), HeldCount(level.moveables, level.numMoveables)};
    overlaps = {level.overlaps.data(), HeldCount(level.overlaps, level.numOverlaps)};

    // The first of each id is the one found.
    moveableOfType_.reserve(moveables.size());
    // emplace leaves an existing key alone, so for duplicate ids the lowest index wins.
    for (std::size_t m = 0; m < moveables.size(); ++m)
        moveableOfType_.emplace(moveables[m].objectId, static_cast<std::uint32_t>(m));
    staticMeshOfId_.reserve(staticMeshes.size());
    for (std::size_t k = 0; k < staticMeshes.size(); ++k)
        staticMeshOfId_.emplace(staticMeshes[k].id, static_cast<std::uint32_t>(k));
    for (std::size_t s = 0; s < spriteSequences.size(); ++s)
        sequenceOfType_.emplace(spriteSequences[s].objectId, static_cast<std::uint32_t>(s));
}

std::optional<std::uint32_t> LevelRecords::MoveableOfType(std::int32_t type) const {
    // Cast to the unsigned key, -1 would become 4294967295 and could match a stored id, so
    // negatives are refused first.
    if (type < 0) return std::nullopt;
    return Find(moveableOfType_, type);
}

std::optional<std::uint32_t> LevelRecords::StaticMeshOfId(std::uint32_t id) const {
    return Find(staticMeshOfId_, id);
}

std::optional<std::uint32_t> LevelRecords::SequenceOfType(std::int32_t type) const {
    // This map has signed keys, so a negative type is looked up as it is.
    return Find(sequenceOfType_, type);
}

}  // namespace records
