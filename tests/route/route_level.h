// A level of known items, static meshes and squares for the route's tests,
// and a changed copy of it, as another version of a level is: written by
// the level writer, read back as a document would read them.
//
// Room 0: origin (0, 0), 6 x 6 squares, floor at y 0; square (2, 3) holds
// a trigger. Room 1: origin (6144, 0), 4 x 4 squares, floor at y 0.
// Items: 0 type 10 at A, 1 type 12 at B (room 1), 2 type 11 at C, 3 type
// 10 at D. Statics: room 0 place 0 (mesh 50), room 1 place 0 (mesh 51).
//
// The changed copy: a new item of type 13 put first (every index after it
// shifted by one), item 0 moved 1,000 units east, item 2 taken out; room
// 1's static moved 600 units; room 1 moved 2,048 units north.
#pragma once

#include <memory>

#include "level/tr_level.h"
#include "level_writer.h"
#include "records/level_records.h"
#include "route/route.h"
#include "world/hidden_data.h"

namespace route_level {

inline constexpr route::Position kA{1536, 0, 1536}, kB{7680, 0, 2560}, kC{2560, 0, 3584}, kD{4608, 0, 4608};
inline constexpr route::Position kStatic0{3584, 0, 512}, kStatic1{7168, 0, 1536};
inline constexpr std::int16_t kTypeA = 10, kTypeB = 12, kTypeC = 11, kNewType = 13;
inline constexpr std::uint16_t kMesh0 = 50, kMesh1 = 51;
inline constexpr std::uint32_t kTriggerX = 2, kTriggerZ = 3;
inline constexpr std::int32_t kItemMove = 1000, kStaticMove = 600, kRoom1Move = 2048;

enum class Version { Original, Changed };
level_writer::Level Description(Version version);

// A level read back, with its typed records and hidden data.
struct ReadLevel {
    trLevel record{};
    std::unique_ptr<records::LevelRecords> records;
    world::HiddenData hidden;
};
std::unique_ptr<ReadLevel> Read(const level_writer::Level& description);

}  // namespace route_level
