// The --info report: what the reader and the object model made of a level,
// written as one JSON object.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace command_line {

struct MoveableInfo {
    std::int64_t index = 0;
    std::vector<std::int32_t> meshes;                  // list position per mesh, -1 when unresolved
    std::vector<std::array<std::int16_t, 3>> offsets;  // per mesh, in device units
    std::int64_t animations = 0;                       // its range of the level's animations
    std::int64_t type = 0;                             // its object id, as stored
    std::optional<std::string> typeName;               // the type's name, when it has one
};

struct StaticMeshInfo {
    std::int64_t index = 0;
    std::int32_t mesh = -1;  // list position, -1 when unresolved
};

// The level as the level view shows it: faces and placements that resolved.
struct LevelViewInfo {
    std::int64_t rooms = 0;
    std::int64_t roomFaces = 0;
    std::int64_t placedStatics = 0;
    std::int64_t items = 0;
    std::int64_t itemsDrawn = 0;  // items drawn as their moveable, not as a marker
    std::int64_t alternateRooms = 0;
    // What the level does beyond its geometry.
    std::int64_t triggers = 0;
    std::int64_t cameras = 0;  // sinks apart
    std::int64_t sinks = 0;
    std::int64_t flybySequences = 0;
    std::int64_t soundSources = 0;
    std::int64_t lights = 0;
    std::int64_t aiObjects = 0;
    std::int64_t roomSprites = 0;
};

struct LevelInfo {
    std::int64_t meshes = 0;
    std::int64_t pages = 0;
    std::int64_t objectTextures = 0;
    std::int64_t rooms = 0;
    std::vector<MoveableInfo> moveables;
    std::vector<StaticMeshInfo> staticMeshes;
    LevelViewInfo level;
    std::vector<std::string> problems;
};

// The report as one line of JSON, keys in a fixed order.
std::string FormatInfoJson(const LevelInfo& info);

// A JSON string literal, quotes included. Bytes that are not valid UTF-8
// (file names and texts may hold any bytes) become U+FFFD.
std::string JsonString(const std::string& text);
// The text with every byte that does not begin a whole UTF-8 sequence as
// U+FFFD, one for each such byte: file names and texts may hold any bytes,
// and the JSON library takes only valid text.
std::string ValidUtf8(const std::string& text);

}  // namespace command_line
