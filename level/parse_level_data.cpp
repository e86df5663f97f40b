#include "parse_level_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "byte_cursor.h"

namespace {

// Walks the block and remembers where it first ran out.
class BlockWalker {
 public:
  explicit BlockWalker(const trLevel& level) {
    // Never trust the size field beyond the buffer it describes.
    const std::size_t held = level.levelData.bytes();
    const std::uint32_t size = held < level.levelDataSize ? static_cast<std::uint32_t>(held)
                                                          : level.levelDataSize;
    InitByteCursor(&cursor_, size, level.levelData.data());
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
    array = LevelArray<T>(count < Supplies(sizeof(T)) ? count : Supplies(sizeof(T)));
    Read(array.data(), count * sizeof(T));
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

  void Report(LoadProblems* problems) const {
    if (problems == nullptr) return;
    if (cursor_.base == nullptr) {
      problems->Add("The level has no level data block to read.");
    } else if (ranOut_) {
      problems->Add("The level data block ended early, " + where_ + ": it holds only " +
                    std::to_string(cursor_.size) + " bytes.");
    } else if (cursor_.offset < cursor_.size) {
      problems->Add(std::to_string(cursor_.size - cursor_.offset) +
                    " bytes are left in the level data block after its trailer.");
    }
  }

 private:
  ByteCursor cursor_;
  bool ranOut_ = false;
  std::string where_;
  long room_ = -1;
  long roomCount_ = 0;
};

void ParseRoom(trRoom& room, BlockWalker& walk) {
  walk.Read(room.info, sizeof room.info);
  walk.After(1, "info");
  walk.Read(&room.numDataWords, 4);
  walk.After(2, "numDataWords");

  // Signed counts: zero or negative skips the array but not its bytes.
  walk.Read(&room.numVertices, 2);
  walk.After(3, "numVertices");
  if (room.numVertices > 0) {
    walk.ReadArray(room.vertices, room.numVertices);
  }
  walk.After(4, "vertices");
  walk.Read(&room.numRectangles, 2);
  walk.After(5, "numRectangles");
  if (room.numRectangles > 0) {
    walk.ReadArray(room.rectangles, room.numRectangles);
  }
  walk.After(6, "rectangles");
  walk.Read(&room.numTriangles, 2);
  walk.After(7, "numTriangles");
  if (room.numTriangles > 0) {
    walk.ReadArray(room.triangles, room.numTriangles);
  }
  walk.After(8, "triangles");
  walk.Read(&room.numSprites, 2);
  walk.After(9, "numSprites");
  if (room.numSprites > 0) {
    walk.ReadArray(room.sprites, room.numSprites);
  }
  walk.After(10, "sprites");

  walk.Read(&room.numPortals, 2);
  walk.After(11, "numPortals");
  if (room.numPortals != 0) {
    walk.ReadArray(room.portals, room.numPortals);
  }
  walk.After(12, "portals");
  walk.Read(&room.numZSectors, 2);
  walk.After(13, "numZSectors");
  walk.Read(&room.numXSectors, 2);
  walk.After(14, "numXSectors");
  walk.ReadArray(room.sectors, std::size_t{room.numZSectors} * room.numXSectors);
  walk.After(15, "sectors");
  walk.Read(&room.colourLow, 2);
  walk.After(16, "colourLow");
  walk.Read(&room.colourHigh, 2);
  walk.After(17, "colourHigh");
  walk.Read(&room.numLights, 2);
  walk.After(18, "numLights");
  if (room.numLights != 0) {
    walk.ReadArray(room.lights, room.numLights);
  }
  walk.After(19, "lights");
  walk.Read(&room.numStatics, 2);
  walk.After(20, "numStatics");
  if (room.numStatics != 0) {
    walk.ReadArray(room.statics, room.numStatics);
  }
  walk.After(21, "statics");
  walk.Read(&room.alternateRoom, 2);
  walk.After(22, "alternateRoom");
  walk.Read(&room.flags, 2);
  walk.After(23, "flags");
  walk.Read(room.tailBytes, sizeof room.tailBytes);
  walk.After(24, "tailBytes");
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

// An array allocated and read even when its count is zero.
template <class T>
void AlwaysArray(LevelArray<T>& array, std::uint32_t count, BlockWalker& walk) {
  walk.ReadArray(array, count);
}

// An array skipped, pointer untouched, when its count is zero.
template <class T>
void CountedArray(LevelArray<T>& array, std::uint32_t count, BlockWalker& walk) {
  if (count == 0) return;
  walk.ReadArray(array, count);
}

}  // namespace

int ParseLevelData(trLevel* level, LoadProblems* problems) {
  trLevel& l = *level;
  BlockWalker walk(l);

  walk.Read(&l.reserved, 4);
  walk.After(1, "reserved");
  walk.Read(&l.numRooms, 2);
  walk.After(2, "numRooms");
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

  walk.Read(&l.numFloorData, 4);
  walk.After(4, "numFloorData");
  CountedArray(l.floorData, l.numFloorData, walk);
  walk.After(5, "floorData");
  walk.Read(&l.numMeshData, 4);
  walk.After(6, "numMeshData");
  AlwaysArray(l.meshData, l.numMeshData, walk);
  walk.After(7, "meshData");
  walk.Read(&l.numMeshPointers, 4);
  walk.After(8, "numMeshPointers");
  AlwaysArray(l.meshPointers, l.numMeshPointers, walk);
  walk.After(9, "meshPointers");
  walk.Read(&l.numAnimations, 4);
  walk.After(10, "numAnimations");
  AlwaysArray(l.animations, l.numAnimations, walk);
  walk.After(11, "animations");
  walk.Read(&l.numStateChanges, 4);
  walk.After(12, "numStateChanges");
  AlwaysArray(l.stateChanges, l.numStateChanges, walk);
  walk.After(13, "stateChanges");
  walk.Read(&l.numAnimDispatches, 4);
  walk.After(14, "numAnimDispatches");
  AlwaysArray(l.animDispatches, l.numAnimDispatches, walk);
  walk.After(15, "animDispatches");
  walk.Read(&l.numAnimCommands, 4);
  walk.After(16, "numAnimCommands");
  AlwaysArray(l.animCommands, l.numAnimCommands, walk);
  walk.After(17, "animCommands");
  walk.Read(&l.numMeshTrees, 4);
  walk.After(18, "numMeshTrees");
  AlwaysArray(l.meshTrees, l.numMeshTrees, walk);
  walk.After(19, "meshTrees");
  walk.Read(&l.numFrames, 4);
  walk.After(20, "numFrames");
  AlwaysArray(l.frames, l.numFrames, walk);
  walk.After(21, "frames");
  walk.Read(&l.numMoveables, 4);
  walk.After(22, "numMoveables");
  ParseMoveables(l, walk);
  walk.After(23, "moveables");
  walk.Read(&l.numStaticMeshes, 4);
  walk.After(24, "numStaticMeshes");
  AlwaysArray(l.staticMeshes, l.numStaticMeshes, walk);
  walk.After(25, "staticMeshes");
  walk.Read(l.sprMarker, sizeof l.sprMarker);
  walk.After(26, "sprMarker");
  walk.Read(&l.numSpriteTextures, 4);
  walk.After(27, "numSpriteTextures");
  CountedArray(l.spriteTextures, l.numSpriteTextures, walk);
  walk.After(28, "spriteTextures");
  walk.Read(&l.numSpriteSequences, 4);
  walk.After(29, "numSpriteSequences");
  CountedArray(l.spriteSequences, l.numSpriteSequences, walk);
  walk.After(30, "spriteSequences");
  walk.Read(&l.numCameras, 4);
  walk.After(31, "numCameras");
  CountedArray(l.cameras, l.numCameras, walk);
  walk.After(32, "cameras");
  walk.Read(&l.numFlybyCameras, 4);
  walk.After(33, "numFlybyCameras");
  CountedArray(l.flybyCameras, l.numFlybyCameras, walk);
  walk.After(34, "flybyCameras");
  walk.Read(&l.numSoundSources, 4);
  walk.After(35, "numSoundSources");
  CountedArray(l.soundSources, l.numSoundSources, walk);
  walk.After(36, "soundSources");
  walk.Read(&l.numBoxes, 4);
  walk.After(37, "numBoxes");
  CountedArray(l.boxes, l.numBoxes, walk);
  walk.After(38, "boxes");
  walk.Read(&l.numOverlaps, 4);
  walk.After(39, "numOverlaps");
  CountedArray(l.overlaps, l.numOverlaps, walk);
  walk.After(40, "overlaps");
  CountedArray(l.zones, l.numBoxes, walk);
  walk.After(41, "zones");
  walk.Read(&l.numAnimatedTextures, 4);
  walk.After(42, "numAnimatedTextures");
  CountedArray(l.animatedTextures, l.numAnimatedTextures, walk);
  walk.After(43, "animatedTextures");
  walk.Read(l.texMarker, sizeof l.texMarker);
  walk.After(44, "texMarker");
  walk.Read(&l.numObjectTextures, 4);
  walk.After(45, "numObjectTextures");
  if (l.numObjectTextures != 0) ParseObjectTextures(l, walk);
  walk.After(46, "objectTextures");
  walk.Read(&l.numItems, 4);
  walk.After(47, "numItems");
  CountedArray(l.items, l.numItems, walk);
  walk.After(48, "items");
  walk.Read(&l.numAIObjects, 4);
  walk.After(49, "numAIObjects");
  CountedArray(l.aiObjects, l.numAIObjects, walk);
  walk.After(50, "aiObjects");
  walk.Read(&l.numDemoData, 2);
  walk.After(51, "numDemoData");
  CountedArray(l.demoData, l.numDemoData, walk);
  walk.After(52, "demoData");
  walk.Read(l.soundMap, sizeof l.soundMap);
  walk.After(53, "soundMap");
  walk.Read(&l.numSoundDetails, 4);
  walk.After(54, "numSoundDetails");
  CountedArray(l.soundDetails, l.numSoundDetails, walk);
  walk.After(55, "soundDetails");
  walk.Read(&l.numSampleIndices, 4);
  walk.After(56, "numSampleIndices");
  CountedArray(l.sampleIndices, l.numSampleIndices, walk);
  walk.After(57, "sampleIndices");
  walk.Read(l.trailer, sizeof l.trailer);
  walk.After(58, "trailer");

  walk.Report(problems);
  return 1;
}
