// The whole load path of the "Open Source" command, without a window: the
// bytes are read into a level record (from a mapped memory file when their
// count is odd, straight from the bytes otherwise), the scene is
// built from it (mesh list, texture pages, uploaded buffers, skeletons and
// static mesh lookups) on the checking device, the level's world is
// decoded and one small frame of it drawn by the level view offscreen
// (within a small bound on a frame's work, of the level view's kind),
// every moveable's animations are decoded and each posed at its first,
// middle and last ticks (within a bound on the work),
// every page decoded to pixels (a few of each depth), the level built as
// a glTF model (its buffer spooled and read back) and its indices checked,
// every kind of --list written as JSON through the command's own stream
// (within a small bound) and parsed back, the first sound samples decoded
// (within a small bound on their values), the level written as text
// (within a small bound) and compared with itself, a copy changed in one
// byte and an empty level,
// every object is drawn once (all of them together within the viewer's
// kind of bound on a frame's work, a 32nd of its size), and everything is
// released. The same bytes are also read as a route file (route_path.h) and as a
// table of object type names (name_table_path.h).
// Shared by the fuzzer, the regression replay and the memory test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace load_path {

struct RunSummary {
    bool opened = false;       // the reader took the bytes for a level
    bool outOfMemory = false;  // an allocation failed and the load stopped there
    int meshes = 0;
    int moveables = 0;
    int staticMeshes = 0;
    int rooms = 0;                    // rooms of the level's world
    std::size_t worldTriangles = 0;   // triangles the level view's frame drew
    std::size_t posedMatrices = 0;    // mesh matrices the animations were posed into
    bool worldDrawnInPart = false;    // the frame's bound left faces in sight out
    std::size_t roomsWalked = 0;      // rooms gone into by the walks through the openings
    std::size_t textures = 0;         // textures the device made
    std::size_t draws = 0;            // primitives the device drew
    bool thumbnailDrawn = false;      // the thumbnailer drew the file
    std::size_t soundSamples = 0;     // sound samples listed from the trailing block
    std::size_t pagesDecoded = 0;     // pages decoded to pixels, of both depths
    std::size_t gltfNodes = 0;        // nodes of the level's glTF model
    std::size_t squares = 0;          // rooms' squares decoded with their floor data
    std::size_t listedRows = 0;       // rows of the lists of rooms, items and statics
    std::size_t typedRecords = 0;     // typed records read, of every kind
    std::size_t jsonRows = 0;         // rows written by the --list kinds' JSON
    std::size_t samplesDecoded = 0;   // sound samples decoded to their values
    std::size_t samplesRefused = 0;   // sound samples no sound, or claiming more than the bound
    std::size_t cameraShots = 0;      // shots of cameras looked through and along flyby paths
    std::size_t comparedChanges = 0;  // changes found against a changed copy and an empty level
    bool route = false;               // the bytes held a route file
    std::size_t routeWaypoints = 0;   // waypoints the route held
    std::size_t typeNames = 0;        // names the bytes held read as a table of object type names
    std::size_t recentLevels = 0;     // paths the bytes held read as the level view's recent levels
};

// Each chunk is also inflated beside zlib, which must give the same bytes.
// The low bit of the first byte (the version word, which nothing reads)
// chooses the texture depth: set means the device refuses 32-bit textures.
// Stops the process when the device sees a call outside a buffer, or when
// a device object outlives the run.
RunSummary RunLoadPath(const std::uint8_t* data, std::size_t size);

}  // namespace load_path
