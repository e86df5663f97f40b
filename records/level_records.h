// The level record's raw arrays as typed records, read in this one place:
// each array's length checked once against its count, each element's
// fields named (record_types.h), and the lookups by id that the decoders
// share made once. The world model decodes from these; nothing else reads
// the raw elements.
//
// The records are views of the level record's memory: a LevelRecords lives
// no longer than the record it was made from. A level document makes one
// for its record and keeps it; a caller without a document makes one on
// the spot (the constructor is implicit, so a trLevel can be passed where
// records are asked for).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "level/tr_level.h"
#include "records/record_array.h"
#include "records/record_types.h"

namespace records {

// One room's fields and arrays.
struct RoomRecords {
    std::int32_t originX = 0, originZ = 0;  // where its grid starts on the horizontal plane
    std::int32_t yBottom = 0, yTop = 0;
    std::uint16_t flags = 0;               // bit 0: under water
    std::uint16_t alternateRoom = 0xFFFF;  // 0xFFFF: none
    std::uint16_t xSectors = 0, zSectors = 0;
    std::uint8_t waterScheme = 0, reverb = 0, alternateGroup = 0;  // its three trailing bytes
    RecordArray<RoomVertex> vertices;
    RecordArray<RoomRectangle> rectangles;
    RecordArray<RoomTriangle> triangles;
    RecordArray<RoomSprite> sprites;
    RecordArray<RoomPortal> portals;
    RecordArray<RoomSector> sectors;  // square (i, j) at i * zSectors + j, as many as held
    RecordArray<RoomLight> lights;
    RecordArray<RoomStatic> statics;
};

class LevelRecords {
public:
    // Views of `level`'s arrays. Throws std::bad_alloc when memory runs out.
    LevelRecords(const trLevel& level);  // NOLINT: implicit, see above
    LevelRecords(const trLevel&& level) = delete;
    LevelRecords(const LevelRecords&) = delete;
    LevelRecords& operator=(const LevelRecords&) = delete;

    // The record, for what is not a record of fixed size: the mesh data,
    // frames, mesh trees, object textures, pages, floor data, samples.
    const trLevel& Level() const { return level_; }

    std::vector<RoomRecords> rooms;  // the rooms the record holds, up to its room count
    std::span<const trMoveable> moveables;
    RecordArray<StaticMesh> staticMeshes;
    RecordArray<Animation> animations;
    RecordArray<Item> items;
    RecordArray<Camera> cameras;
    RecordArray<FlybyCamera> flybyCameras;
    RecordArray<SoundSource> soundSources;
    RecordArray<AiObject> aiObjects;
    RecordArray<SpriteTexture> spriteTextures;
    RecordArray<SpriteSequence> spriteSequences;
    RecordArray<Box> boxes;
    std::span<const std::uint16_t> overlaps;
    RecordArray<Zone> zones;  // one per box, as many as held

    // The first moveable whose objectId is `type`; none for a negative type.
    std::optional<std::uint32_t> MoveableOfType(std::int32_t type) const;
    // The first static mesh record of `id`.
    std::optional<std::uint32_t> StaticMeshOfId(std::uint32_t id) const;
    // The first sprite sequence of the object id `type`.
    std::optional<std::uint32_t> SequenceOfType(std::int32_t type) const;

private:
    const trLevel& level_;
    std::unordered_map<std::uint32_t, std::uint32_t> moveableOfType_;
    std::unordered_map<std::uint32_t, std::uint32_t> staticMeshOfId_;
    std::unordered_map<std::int32_t, std::uint32_t> sequenceOfType_;
};

}  // namespace records
