#pragma once
// The level record: everything read from one .tr4 file, in file order.
// Every array knows its element count; an array never allocated has a null
// data(). An array holds only the elements its block really supplied, so it
// may be shorter than its count field: index it below min(count, size()).
// Arrays that are allocated only for a non-zero count keep their previous
// content when a later level gives a zero count.
#include <cstdint>
#include <vector>

#include "level_array.h"

struct trRoom {
    std::uint32_t info[4];
    std::uint32_t numDataWords;
    std::int16_t numVertices;    // zero or negative: none
    std::int16_t numRectangles;  // zero or negative: none
    std::int16_t numTriangles;   // zero or negative: none
    std::int16_t numSprites;     // zero or negative: none
    LevelArray<RawElement<12>> vertices;
    LevelArray<RawElement<10>> rectangles;
    LevelArray<RawElement<8>> triangles;
    LevelArray<RawElement<4>> sprites;
    std::uint16_t numPortals;
    std::uint16_t numZSectors;
    std::uint16_t numXSectors;
    std::uint16_t numLights;
    std::uint16_t numStatics;
    std::uint16_t flags;
    std::uint16_t colourLow;
    std::uint16_t colourHigh;
    std::uint16_t alternateRoom;
    LevelArray<RawElement<32>> portals;
    LevelArray<RawElement<8>> sectors;  // numZSectors x numXSectors
    LevelArray<RawElement<46>> lights;
    LevelArray<RawElement<20>> statics;
    std::uint8_t tailBytes[3];
};

struct trMoveable {
    std::uint32_t objectId;
    std::uint16_t numMeshes;
    std::uint16_t startingMesh;  // first slot in meshPointers
    std::uint32_t meshTree;      // index in 32-bit words into meshTrees
    std::uint32_t frameOffset;
    std::uint16_t animation;
};

// In memory exactly as in the file: 32 bytes.
struct trStaticMesh {
    std::uint32_t id;
    std::uint16_t mesh;  // slot in meshPointers
    std::uint8_t rest[26];
};
static_assert(sizeof(trStaticMesh) == 32, "static meshes are copied straight from the file");

struct trTexCorner {
    std::uint8_t xCoord;
    std::uint8_t xPixel;
    std::uint8_t yCoord;
    std::uint8_t yPixel;
};

struct trObjectTexture {
    std::uint16_t attribute;
    std::uint16_t tile;  // page index in the low 15 bits, a flag in the top bit
    std::uint16_t flags;
    trTexCorner corners[4];
    std::uint32_t extra[4];
};

struct trLevel {
    // File header and chunks.
    std::uint32_t version;
    std::uint16_t numRoomPages;
    std::uint16_t numObjectPages;
    std::uint16_t numBumpPages;
    std::uint32_t tex32Size;  // after loading: the bytes the chunk produced
    std::uint32_t tex32CompSize;
    std::uint32_t tex16Size;
    std::uint32_t tex16CompSize;
    std::uint32_t miscSize;
    std::uint32_t miscCompSize;
    std::uint32_t levelDataSize;
    std::uint32_t levelDataCompSize;
    std::uint32_t numSamples;
    // Chunk buffers, at most the declared size (less when the compressed
    // bytes could not produce that much); afterwards <chunk>Size is the
    // number of bytes the chunk produced.
    LevelArray<std::uint8_t> tex32Data;
    LevelArray<std::uint8_t> tex16Data;
    LevelArray<std::uint8_t> miscData;
    LevelArray<std::uint8_t> levelData;
    LevelArray<std::uint8_t> sampleData;  // every byte after numSamples

    // Level data block.
    std::uint32_t reserved;
    std::uint16_t numRooms;
    std::vector<trRoom> rooms;  // up to the room in which the block ends
    std::uint32_t numFloorData;
    LevelArray<std::uint16_t> floorData;
    std::uint32_t numMeshData;  // 16-bit words
    std::uint32_t numMeshPointers;
    std::uint32_t numAnimations;
    std::uint32_t numStateChanges;
    std::uint32_t numAnimDispatches;
    std::uint32_t numAnimCommands;
    std::uint32_t numMeshTrees;  // 32-bit words
    std::uint32_t numFrames;
    std::uint32_t numMoveables;
    std::uint32_t numStaticMeshes;
    std::uint32_t numSpriteTextures;
    std::uint32_t numObjectTextures;
    std::uint32_t numSpriteSequences;
    std::uint32_t numCameras;
    std::uint32_t numFlybyCameras;
    std::uint32_t numSoundSources;
    std::uint32_t numBoxes;  // also sizes zones
    std::uint32_t numOverlaps;
    std::uint32_t numAnimatedTextures;
    std::uint32_t numItems;
    std::uint32_t numAIObjects;
    std::uint32_t numSoundDetails;
    std::uint32_t numSampleIndices;
    std::uint16_t numDemoData;
    std::uint8_t sprMarker[3];
    std::uint8_t texMarker[4];
    std::uint8_t trailer[6];
    LevelArray<std::uint16_t> meshData;
    LevelArray<std::uint32_t> meshPointers;  // byte offsets into meshData
    LevelArray<RawElement<40>> animations;
    LevelArray<RawElement<6>> stateChanges;
    LevelArray<RawElement<8>> animDispatches;
    LevelArray<std::uint16_t> animCommands;
    LevelArray<std::uint32_t> meshTrees;  // groups of flags, x, y, z
    LevelArray<std::uint16_t> frames;
    LevelArray<trMoveable> moveables;
    LevelArray<trStaticMesh> staticMeshes;
    LevelArray<RawElement<16>> spriteTextures;
    LevelArray<RawElement<8>> spriteSequences;
    LevelArray<RawElement<16>> cameras;
    LevelArray<RawElement<40>> flybyCameras;
    LevelArray<RawElement<16>> soundSources;
    LevelArray<RawElement<8>> boxes;
    LevelArray<std::uint16_t> overlaps;
    LevelArray<RawElement<20>> zones;  // one per box
    LevelArray<std::uint16_t> animatedTextures;
    LevelArray<trObjectTexture> objectTextures;
    LevelArray<RawElement<24>> items;
    LevelArray<RawElement<24>> aiObjects;
    LevelArray<std::uint16_t> demoData;
    std::int16_t soundMap[370];
    LevelArray<RawElement<8>> soundDetails;
    LevelArray<std::uint32_t> sampleIndices;
};
