#include "parse_level_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "byte_cursor.h"

namespace {

// Walks the block and remembers where it first ran out.
class BlockWalker {
public:
    explicit BlockWalker(trLevel& level) : block_(level.levelData.data()) {
        // Never trust the size field beyond the buffer it describes.
        const std::size_t held = level.levelData.bytes();
        const std::uint32_t size = held < level.levelDataSize ? static_cast<std::uint32_t>(held) : level.levelDataSize;
        InitByteCursor(&cursor_, size, block_);
        // Arrays that lie whole in the block are views of it, not copies.
        if (block_ != nullptr) keeper_ = level.levelData.Share();
    }

    // True once every further read is refused.
    bool Exhausted() const { return cursor_.base == nullptr || cursor_.offset > cursor_.size; }

    // One read of a fixed-size field or of a whole array's bytes. Byte counts
    // beyond 32 bits cannot fit in the block: the read copies what is left
    // and leaves the cursor beyond the end.
    void Read(void* destination, std::uint64_t n) {
        const auto widest = std::numeric_limits<std::uint32_t>::max();
        const std::uint32_t step = n > widest ? widest : static_cast<std::uint32_t>(n);
        if (ReadBytes(destination, step, &cursor_) == 1 && n > step) cursor_.offset = widest;
    }

    // How many elements of `elementSize` file bytes the rest of the block can
    // still supply, the last one possibly in part.
    std::uint64_t Supplies(std::uint64_t elementSize) const {
        if (Exhausted()) return 0;
        const std::uint64_t left = cursor_.size - cursor_.offset;
        return (left + elementSize - 1) / elementSize;
    }

    // Allocates an array for `count` elements, but holding only those the
    // block can supply: a count claiming gigabytes in a short block costs
    // nothing, and the array's size() tells readers what really exists. The
    // cursor still moves by the whole claimed length.
    template <class T>
    void ReadArray(LevelArray<T>& array, std::uint64_t count) {
        // Elements lying whole in the block, where a T may be read, are
        // viewed where they are: the block already holds them.
        const std::uint64_t bytes = count * sizeof(T);
        if (keeper_ && !Exhausted() && bytes <= cursor_.size - cursor_.offset) {
            std::uint8_t* first = block_ + cursor_.offset;
            if (reinterpret_cast<std::uintptr_t>(first) % alignof(T) == 0) {
                array = LevelArray<T>::View(reinterpret_cast<T*>(first), count, keeper_);
                cursor_.offset += static_cast<std::uint32_t>(bytes);
                return;
            }
        }
        array = LevelArray<T>(count < Supplies(sizeof(T)) ? count : Supplies(sizeof(T)));
        Read(array.data(), bytes);
    }

    // One row that is a fixed-size field: read straight into it.
    void Field(int row, const char* name, void* destination, std::uint64_t n) {
        Read(destination, n);
        After(row, name);
    }

    // Called after each row: names the first row the block could not hold.
    void After(int row, const char* name) {
        if (ranOut_ || cursor_.offset <= cursor_.size) return;
        ranOut_ = true;
        const std::string at = "at row " + std::to_string(row) + " (" + name + ")";
        where_ = room_ < 0 ? at
                           : "at row 3 (rooms), in room " + std::to_string(room_) + " of " +
                                 std::to_string(roomCount_) + " " + at;
    }

    // The room being read, or -1 outside the rooms; kept as numbers so that
    // no text is made unless the block runs out.
    void SetRoom(long room, long count) {
        room_ = room;
        roomCount_ = count;
    }

    void Report(ProblemList& problems) const {
        if (cursor_.base == nullptr) {
            problems.Add("The level has no level data block to read.");
        } else if (ranOut_) {
            problems.Add("The level data block ended early, " + where_ + ": it holds only " +
                         std::to_string(cursor_.size) + " bytes.");
        } else if (cursor_.offset < cursor_.size) {
            problems.Add(std::to_string(cursor_.size - cursor_.offset) +
                         " bytes are left in the level data block after its trailer.");
        }
    }

private:
    std::uint8_t* block_;
    std::shared_ptr<void> keeper_;
    ByteCursor cursor_;
    bool ranOut_ = false;
    std::string where_;
    long room_ = -1;
    long roomCount_ = 0;
};

// A row that is an array allocated and read even when its count is zero.
template <class T>
void AlwaysArray(int row, const char* name, LevelArray<T>& array, std::uint64_t count, BlockWalker& walk) {
    walk.ReadArray(array, count);
    walk.After(row, name);
}

// A row that is an array read only when its count is above zero; otherwise
// the pointer is left as it was and the cursor does not move, so a negative
// signed room count does not skip its bytes.
template <class T, class Count>
void CountedArray(int row, const char* name, LevelArray<T>& array, Count count, BlockWalker& walk) {
    if (count > 0) walk.ReadArray(array, static_cast<std::uint64_t>(count));
    walk.After(row, name);
}

void ParseRoom(trRoom& room, BlockWalker& walk) {
    walk.Field(1, "info", room.info, sizeof room.info);
    walk.Field(2, "numDataWords", &room.numDataWords, 4);

    // Signed counts: zero or negative skips the array.
    walk.Field(3, "numVertices", &room.numVertices, 2);
    CountedArray(4, "vertices", room.vertices, room.numVertices, walk);
    walk.Field(5, "numRectangles", &room.numRectangles, 2);
    CountedArray(6, "rectangles", room.rectangles, room.numRectangles, walk);
    walk.Field(7, "numTriangles", &room.numTriangles, 2);
    CountedArray(8, "triangles", room.triangles, room.numTriangles, walk);
    walk.Field(9, "numSprites", &room.numSprites, 2);
    CountedArray(10, "sprites", room.sprites, room.numSprites, walk);

    walk.Field(11, "numPortals", &room.numPortals, 2);
    CountedArray(12, "portals", room.portals, room.numPortals, walk);
    walk.Field(13, "numZSectors", &room.numZSectors, 2);
    walk.Field(14, "numXSectors", &room.numXSectors, 2);
    AlwaysArray(15, "sectors", room.sectors, std::uint64_t{room.numZSectors} * room.numXSectors, walk);
    walk.Field(16, "colourLow", &room.colourLow, 2);
    walk.Field(17, "colourHigh", &room.colourHigh, 2);
    walk.Field(18, "numLights", &room.numLights, 2);
    CountedArray(19, "lights", room.lights, room.numLights, walk);
    walk.Field(20, "numStatics", &room.numStatics, 2);
    CountedArray(21, "statics", room.statics, room.numStatics, walk);
    walk.Field(22, "alternateRoom", &room.alternateRoom, 2);
    walk.Field(23, "flags", &room.flags, 2);
    walk.Field(24, "tailBytes", room.tailBytes, sizeof room.tailBytes);
}

void ParseMoveables(trLevel& level, BlockWalker& walk) {
    // 18 file bytes a moveable; only those the block holds are kept.
    const std::uint64_t supplied = walk.Supplies(18);
    level.moveables = LevelArray<trMoveable>(level.numMoveables < supplied ? level.numMoveables : supplied);
    for (trMoveable& moveable : level.moveables) {
        if (walk.Exhausted()) break;  // the remaining reads would all be refused
        walk.Read(&moveable.objectId, 4);
        walk.Read(&moveable.numMeshes, 2);
        walk.Read(&moveable.startingMesh, 2);
        walk.Read(&moveable.meshTree, 4);
        walk.Read(&moveable.frameOffset, 4);
        walk.Read(&moveable.animation, 2);
    }
    // When the block ends exactly after the last record it holds, the next
    // record's first read is the one that runs out, as with every record read.
    if (level.numMoveables > level.moveables.size()) {
        std::uint32_t refused = 0;
        walk.Read(&refused, 4);
    }
}

void ParseObjectTextures(trLevel& level, BlockWalker& walk) {
    // 38 file bytes an object texture; only those the block holds are kept.
    const std::uint64_t supplied = walk.Supplies(38);
    level.objectTextures =
        LevelArray<trObjectTexture>(level.numObjectTextures < supplied ? level.numObjectTextures : supplied);
    for (trObjectTexture& texture : level.objectTextures) {
        if (walk.Exhausted()) break;  // the remaining reads would all be refused
        walk.Read(&texture.attribute, 2);
        walk.Read(&texture.tile, 2);
        walk.Read(&texture.flags, 2);
        for (trTexCorner& corner : texture.corners) {
            walk.Read(&corner.xCoord, 1);
            walk.Read(&corner.xPixel, 1);
            walk.Read(&corner.yCoord, 1);
            walk.Read(&corner.yPixel, 1);
        }
        for (std::uint32_t& extra : texture.extra) walk.Read(&extra, 4);
    }
    if (level.numObjectTextures > level.objectTextures.size()) {
        std::uint16_t refused = 0;
        walk.Read(&refused, 2);
    }
}

}  // namespace

int ParseLevelData(trLevel* level, ProblemList& problems) {
    trLevel& l = *level;
    BlockWalker walk(l);

    walk.Field(1, "reserved", &l.reserved, 4);
    walk.Field(2, "numRooms", &l.numRooms, 2);
    if (l.numRooms != 0) {
        // Rooms are kept up to the one in which the block runs out: every later
        // room would receive nothing, so a count claiming 65535 rooms in a short
        // block costs no memory. A room takes at least 49 bytes.
        l.rooms.clear();
        l.rooms.reserve(std::min<std::uint64_t>(l.numRooms, walk.Supplies(49) + 1));
        for (long i = 0; i < l.numRooms && !walk.Exhausted(); ++i) {
            walk.SetRoom(i, l.numRooms);
            ParseRoom(l.rooms.emplace_back(), walk);
        }
        walk.SetRoom(-1, 0);
    }
    walk.After(3, "rooms");

    walk.Field(4, "numFloorData", &l.numFloorData, 4);
    CountedArray(5, "floorData", l.floorData, l.numFloorData, walk);
    walk.Field(6, "numMeshData", &l.numMeshData, 4);
    AlwaysArray(7, "meshData", l.meshData, l.numMeshData, walk);
    walk.Field(8, "numMeshPointers", &l.numMeshPointers, 4);
    AlwaysArray(9, "meshPointers", l.meshPointers, l.numMeshPointers, walk);
    walk.Field(10, "numAnimations", &l.numAnimations, 4);
    AlwaysArray(11, "animations", l.animations, l.numAnimations, walk);
    walk.Field(12, "numStateChanges", &l.numStateChanges, 4);
    AlwaysArray(13, "stateChanges", l.stateChanges, l.numStateChanges, walk);
    walk.Field(14, "numAnimDispatches", &l.numAnimDispatches, 4);
    AlwaysArray(15, "animDispatches", l.animDispatches, l.numAnimDispatches, walk);
    walk.Field(16, "numAnimCommands", &l.numAnimCommands, 4);
    AlwaysArray(17, "animCommands", l.animCommands, l.numAnimCommands, walk);
    walk.Field(18, "numMeshTrees", &l.numMeshTrees, 4);
    AlwaysArray(19, "meshTrees", l.meshTrees, l.numMeshTrees, walk);
    walk.Field(20, "numFrames", &l.numFrames, 4);
    AlwaysArray(21, "frames", l.frames, l.numFrames, walk);
    walk.Field(22, "numMoveables", &l.numMoveables, 4);
    ParseMoveables(l, walk);
    walk.After(23, "moveables");
    walk.Field(24, "numStaticMeshes", &l.numStaticMeshes, 4);
    AlwaysArray(25, "staticMeshes", l.staticMeshes, l.numStaticMeshes, walk);
    walk.Field(26, "sprMarker", l.sprMarker, sizeof l.sprMarker);
    walk.Field(27, "numSpriteTextures", &l.numSpriteTextures, 4);
    CountedArray(28, "spriteTextures", l.spriteTextures, l.numSpriteTextures, walk);
    walk.Field(29, "numSpriteSequences", &l.numSpriteSequences, 4);
    CountedArray(30, "spriteSequences", l.spriteSequences, l.numSpriteSequences, walk);
    walk.Field(31, "numCameras", &l.numCameras, 4);
    CountedArray(32, "cameras", l.cameras, l.numCameras, walk);
    walk.Field(33, "numFlybyCameras", &l.numFlybyCameras, 4);
    CountedArray(34, "flybyCameras", l.flybyCameras, l.numFlybyCameras, walk);
    walk.Field(35, "numSoundSources", &l.numSoundSources, 4);
    CountedArray(36, "soundSources", l.soundSources, l.numSoundSources, walk);
    walk.Field(37, "numBoxes", &l.numBoxes, 4);
    CountedArray(38, "boxes", l.boxes, l.numBoxes, walk);
    walk.Field(39, "numOverlaps", &l.numOverlaps, 4);
    CountedArray(40, "overlaps", l.overlaps, l.numOverlaps, walk);
    CountedArray(41, "zones", l.zones, l.numBoxes, walk);
    walk.Field(42, "numAnimatedTextures", &l.numAnimatedTextures, 4);
    CountedArray(43, "animatedTextures", l.animatedTextures, l.numAnimatedTextures, walk);
    walk.Field(44, "texMarker", l.texMarker, sizeof l.texMarker);
    walk.Field(45, "numObjectTextures", &l.numObjectTextures, 4);
    if (l.numObjectTextures != 0) ParseObjectTextures(l, walk);
    walk.After(46, "objectTextures");
    walk.Field(47, "numItems", &l.numItems, 4);
    CountedArray(48, "items", l.items, l.numItems, walk);
    walk.Field(49, "numAIObjects", &l.numAIObjects, 4);
    CountedArray(50, "aiObjects", l.aiObjects, l.numAIObjects, walk);
    walk.Field(51, "numDemoData", &l.numDemoData, 2);
    CountedArray(52, "demoData", l.demoData, l.numDemoData, walk);
    walk.Field(53, "soundMap", l.soundMap, sizeof l.soundMap);
    walk.Field(54, "numSoundDetails", &l.numSoundDetails, 4);
    CountedArray(55, "soundDetails", l.soundDetails, l.numSoundDetails, walk);
    walk.Field(56, "numSampleIndices", &l.numSampleIndices, 4);
    CountedArray(57, "sampleIndices", l.sampleIndices, l.numSampleIndices, walk);
    walk.Field(58, "trailer", l.trailer, sizeof l.trailer);

    walk.Report(problems);
    return 1;
}

int ParseLevelData(trLevel* level) {
    return ParseLevelData(level, ProblemList::Discarded());
}
