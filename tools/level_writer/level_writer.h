#pragma once
// Builds .tr4 files (and bare level data blocks) from a description, and
// damages them on request, for tests, the sample level, fuzz seeds and
// benchmarks. Typed records for the raw arrays are in level_records.h, rooms
// built from surfaces in room_builder.h.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace level_writer {

// A count and the bytes written after it, verbatim. The bytes need not
// match the count: a negative or oversized count with any bytes is fine.
struct Counted {
    std::uint32_t count = 0;
    std::vector<std::uint8_t> bytes;
};

// `count` elements of `elementSize` bytes each, filled with a pattern
// derived from `seed` so that arrays differ from one another.
Counted Filled(std::uint32_t count, std::size_t elementSize, std::uint8_t seed);
std::vector<std::uint8_t> Pattern(std::size_t length, std::uint8_t seed);

struct MeshVertex {
    std::int16_t x = 0, y = 0, z = 0;
};
struct MeshRectangle {
    std::array<std::uint16_t, 4> vertices{};
    std::uint16_t texture = 0;
    std::uint16_t attributes = 0;
};
struct MeshTriangle {
    std::array<std::uint16_t, 3> vertices{};
    std::uint16_t texture = 0;
    std::uint16_t attributes = 0;
};
// Normals when `shades` is empty; otherwise the shades, written with a
// negative normal count.
struct Mesh {
    MeshVertex centre;
    std::int32_t radius = 0;
    std::vector<MeshVertex> vertices;
    std::vector<MeshVertex> normals;
    std::vector<std::int16_t> shades;
    std::vector<MeshRectangle> rectangles;
    std::vector<MeshTriangle> triangles;
};

struct Moveable {
    std::uint32_t objectId = 0;
    std::uint16_t numMeshes = 0;
    std::uint16_t startingMesh = 0;
    std::uint32_t meshTree = 0;
    std::uint32_t frameOffset = 0;
    std::uint16_t animation = 0;
};

struct StaticMesh {
    std::uint32_t id = 0;
    std::uint16_t mesh = 0;
    std::array<std::uint8_t, 26> rest{};
};

struct TexCorner {
    std::uint8_t xCoord = 0, xPixel = 0, yCoord = 0, yPixel = 0;
};
struct ObjectTexture {
    std::uint16_t attribute = 0;
    std::uint16_t tile = 0;
    std::uint16_t flags = 0;
    std::array<TexCorner, 4> corners{};
    std::array<std::uint32_t, 4> extra{};
};

// A room's 16-bit counts take the low 16 bits of Counted::count; a negative
// signed count is e.g. 0xFFFF.
struct Room {
    std::array<std::uint32_t, 4> info{};
    std::uint32_t numDataWords = 0;
    Counted vertices, rectangles, triangles, sprites;  // signed counts
    Counted portals;
    std::uint16_t numZSectors = 0, numXSectors = 0;
    std::vector<std::uint8_t> sectors;  // 8 bytes a sector
    std::uint16_t colourLow = 0, colourHigh = 0;
    Counted lights, statics;
    std::uint16_t alternateRoom = 0, flags = 0;
    std::array<std::uint8_t, 3> tailBytes{};
};

struct Level {
    // Header.
    std::uint32_t version = 0x00345254;
    std::uint16_t numRoomPages = 0, numObjectPages = 0, numBumpPages = 0;
    // Chunk contents, any length (a 32-bit page is 262144 bytes, a 16-bit
    // page 131072).
    std::vector<std::uint8_t> tex32, tex16, misc;

    // Level data block.
    std::uint32_t reserved = 0;
    std::vector<Room> rooms;
    Counted floorData;                                       // 2 bytes a unit
    std::vector<Mesh> meshes;                                // encoded into the mesh data
    std::optional<Counted> rawMeshData;                      // replaces `meshes` when set
    std::optional<std::vector<std::uint32_t>> meshPointers;  // unset: one per mesh
    Counted animations, stateChanges, animDispatches, animCommands;
    std::vector<std::uint32_t> meshTrees;  // groups of flags, x, y, z
    Counted frames;
    std::vector<Moveable> moveables;
    std::vector<StaticMesh> staticMeshes;
    std::array<std::uint8_t, 3> sprMarker{'S', 'P', 'R'};
    Counted spriteTextures, spriteSequences, cameras, flybyCameras, soundSources;
    Counted boxes, overlaps;
    std::vector<std::uint8_t> zones;  // 20 bytes a box, no count of its own
    Counted animatedTextures;
    std::array<std::uint8_t, 4> texMarker{0, 'T', 'E', 'X'};
    std::vector<ObjectTexture> objectTextures;
    Counted items, aiObjects;
    Counted demoData;  // 16-bit count, 2 bytes a unit
    std::array<std::uint8_t, 740> soundMap{};
    Counted soundDetails, sampleIndices;
    std::array<std::uint8_t, 6> trailer{};

    // After the chunks.
    std::uint32_t numSamples = 0;
    std::vector<std::uint8_t> sampleBytes;
};

// Every size and count field a damage can set, in file order. The room
// fields apply to every room.
enum class Field {
    Tex32Size,
    Tex32CompSize,
    Tex16Size,
    Tex16CompSize,
    MiscSize,
    MiscCompSize,
    LevelDataSize,
    LevelDataCompSize,
    NumSamples,
    NumRooms,
    RoomNumDataWords,
    RoomNumVertices,
    RoomNumRectangles,
    RoomNumTriangles,
    RoomNumSprites,
    RoomNumPortals,
    RoomNumZSectors,
    RoomNumXSectors,
    RoomNumLights,
    RoomNumStatics,
    NumFloorData,
    NumMeshData,
    NumMeshPointers,
    NumAnimations,
    NumStateChanges,
    NumAnimDispatches,
    NumAnimCommands,
    NumMeshTrees,
    NumFrames,
    NumMoveables,
    NumStaticMeshes,
    NumSpriteTextures,
    NumSpriteSequences,
    NumCameras,
    NumFlybyCameras,
    NumSoundSources,
    NumBoxes,
    NumOverlaps,
    NumAnimatedTextures,
    NumObjectTextures,
    NumItems,
    NumAIObjects,
    NumDemoData,
    NumSoundDetails,
    NumSampleIndices,
};
const std::vector<Field>& AllFields();
const char* FieldName(Field field);

enum class Chunk { Tex32 = 0, Tex16 = 1, Misc = 2, LevelData = 3 };

struct Garbage {
    Chunk chunk = Chunk::LevelData;
    std::size_t offset = 0;  // into the compressed stream; clipped to it
    std::vector<std::uint8_t> bytes;
};

struct Damage {
    // Written in place of the true value; a 16-bit field takes the low bits.
    // The bytes that follow a count stay those of the description.
    std::map<Field, std::uint32_t> fieldValues;
    // Declared uncompressed size = produced size + extra.
    std::map<Chunk, std::uint32_t> declaredExtra;
    // Written in place of a chunk's compressed stream (garbage and
    // emptyStreams still apply); the declared size stays that of the data.
    std::map<Chunk, std::vector<std::uint8_t>> streams;
    // Compressed size written as 0 and no stream bytes written.
    std::set<Chunk> emptyStreams;
    std::vector<Garbage> garbage;
    // Cut the file (or block) to this many bytes.
    std::optional<std::size_t> truncateAt;
};

// The mesh data words of `meshes`, each mesh padded to a multiple of 4
// bytes; `offsets` (if given) receives each mesh's byte offset.
std::vector<std::uint16_t> EncodeMeshes(const std::vector<Mesh>& meshes, std::vector<std::uint32_t>* offsets = nullptr);

// A zlib stream that inflates to `count` zero bytes, made without holding
// them: about 1 KB for each MiB (a decompression bomb).
std::vector<std::uint8_t> ZerosStream(std::uint64_t count);

// The level data block alone, uncompressed (level-data count fields and
// truncateAt apply).
std::vector<std::uint8_t> BuildLevelData(const Level& level, const Damage& damage = {});

// The whole .tr4 file.
std::vector<std::uint8_t> BuildLevelFile(const Level& level, const Damage& damage = {});

// Writes bytes to path; throws std::runtime_error when it cannot.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace level_writer
