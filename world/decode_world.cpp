#include "decode_world.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "animation_decoder.h"
#include "face_textures.h"
#include "item_placement.h"
#include "mesh_decoder.h"
#include "base/parallel_batches.h"
#include "room_decoder.h"
#include "static_placement.h"
#include "world_problems.h"
#include "world_sprites.h"

namespace world {

namespace {

constexpr std::uint16_t kNoAlternate = 0xFFFF;

// Batches of a few hundred microseconds' work on the large levels: enough
// to pay for taking one, small enough to share out evenly. A level with no
// more than one batch of them is decoded on the calling thread alone.
constexpr std::size_t kRoomsPerBatch = 8;
constexpr std::size_t kMeshesPerBatch = 32;

// Calls decode(i, problems) for every i in [0, count), in batches on every
// core. Each batch lists its own problems; joined in batch order they read
// as if one thread had met them in turn.
template <class Decode>
void DecodeInBatches(std::size_t count, std::size_t batchSize, ProblemList& problemList, Decode&& decode) {
    const std::size_t batches = (count + batchSize - 1) / batchSize;
    // Batches of a list that keeps nothing keep nothing either.
    std::vector<ProblemList> batchProblems(batches, problemList.Keeps() ? ProblemList() : ProblemList::Discarded());
    RunInBatches(count, batchSize, [&](std::size_t begin, std::size_t end, std::size_t batch) {
        WorldProblems problems(batchProblems[batch]);
        for (std::size_t i = begin; i < end; ++i) decode(i, problems);
    });
    for (const ProblemList& found : batchProblems) problemList.Append(found);
}

void LinkAlternates(const records::LevelRecords& level, World& world, WorldProblems& problems) {
    const std::size_t roomCount = world.rooms.size();
    for (std::size_t r = 0; r < roomCount; ++r) {
        const std::uint16_t alternate = level.rooms[r].alternateRoom;
        if (alternate == kNoAlternate) continue;
        if (alternate >= roomCount) {
            problems.Report(problem::kAlternateRoomMissing, [&] {
                return "room " + std::to_string(r) + ": alternate " + std::to_string(alternate) + " of " +
                       std::to_string(roomCount);
            });
            continue;
        }
        if (alternate == r) {
            problems.Report(problem::kAlternateRoomItself, [&] { return "room " + std::to_string(r); });
            continue;
        }
        // A room is in one pair at most, as the room shown in the normal
        // state or as its alternate: the first pair in room order keeps
        // it, so that each room of a cycle or chain shows in one state.
        if (world.rooms[r].isAlternate || world.rooms[alternate].alternateRoom >= 0) {
            problems.Report(problem::kAlternateRoomPaired, [&] {
                return "room " + std::to_string(r) + ": alternate " + std::to_string(alternate) + " (room " +
                       std::to_string(world.rooms[r].isAlternate ? r : alternate) + " is paired already)";
            });
            continue;
        }
        world.rooms[r].alternateRoom = alternate;
        world.rooms[alternate].isAlternate = true;
        world.alternatePairs.push_back(AlternatePair{static_cast<std::uint32_t>(r), alternate});
    }
}

// The mesh list positions that a placement or pose uses, each once, in the
// order they are first used.
std::vector<std::uint32_t> UsedMeshPositions(const World& world) {
    std::vector<bool> seen(world.meshes.size(), false);
    std::vector<std::uint32_t> used;
    const auto use = [&](std::uint32_t position) {
        if (seen[position]) return;
        seen[position] = true;
        used.push_back(position);
    };
    for (const StaticPlacement& placement : world.statics) use(placement.mesh);
    for (const MoveablePose& pose : world.poses) {
        for (const PosedMesh& posed : pose.meshes) use(posed.mesh);
    }
    return used;
}

// Decodes every mesh that a placement or pose uses, once; their problems
// come in the order the meshes are first used.
void DecodeUsedMeshes(const MeshBlock& meshes, const FaceTextures& textures, World& world, ProblemList& problemList) {
    const std::vector<std::uint32_t> used = UsedMeshPositions(world);
    DecodeInBatches(used.size(), kMeshesPerBatch, problemList, [&](std::size_t i, WorldProblems& problems) {
        const std::uint32_t position = used[i];
        world.meshes[position] = DecodeMesh(meshes.Bytes(), meshes.Record(position), position, textures, problems);
    });
}

// The rooms and their alternates, decoded with `textures`. With `beside`,
// that work too, as one more batch while the rooms decode (the mesh block
// and the placements need the rooms' count but none of their faces), so
// that no core waits on it alone; its problems follow the rooms' and the
// alternates', in the order one thread would meet them.
void DecodeRoomsInto(const records::LevelRecords& level, const FaceTextures& textures, World& world,
                     ProblemList& problemList, const std::function<void(WorldProblems&)>& beside = {}) {
    const std::size_t roomCount = level.rooms.size();
    world.rooms.resize(roomCount);
    const std::size_t roomBatches = (roomCount + kRoomsPerBatch - 1) / kRoomsPerBatch;
    // Batch 0 is `beside`; batch b > 0 decodes the rooms of room batch b - 1.
    const std::size_t firstBatch = beside ? 0 : 1;
    std::vector<ProblemList> batchProblems(roomBatches + 1,
                                           problemList.Keeps() ? ProblemList() : ProblemList::Discarded());
    RunInBatches(roomBatches + 1 - firstBatch, 1, [&](std::size_t, std::size_t, std::size_t taken) {
        const std::size_t batch = taken + firstBatch;
        WorldProblems problems(batchProblems[batch]);
        if (batch == 0) {
            beside(problems);
            return;
        }
        const std::size_t begin = (batch - 1) * kRoomsPerBatch;
        for (std::size_t r = begin; r < std::min(roomCount, begin + kRoomsPerBatch); ++r)
            world.rooms[r] = DecodeRoom(level.rooms[r], r, roomCount, textures, problems);
    });
    for (std::size_t batch = 1; batch < batchProblems.size(); ++batch) problemList.Append(batchProblems[batch]);
    WorldProblems problems(problemList);
    LinkAlternates(level, world, problems);
    problemList.Append(batchProblems[0]);
}

void AddBounds(World& world) {
    for (const WorldRoom& room : world.rooms) world.bounds.Add(room.bounds);
    for (const StaticPlacement& placement : world.statics) world.bounds.Add(placement.position);
    for (const ItemPlacement& item : world.items) world.bounds.Add(item.position);
}

}  // namespace

World DecodeRooms(const records::LevelRecords& level, ProblemList& problemList) {
    World world;
    world.pageCount = LevelPageCount(level.Level());
    const FaceTextures textures(level.Level(), world.pageCount);
    DecodeRoomsInto(level, textures, world, problemList);
    world.textures = textures.Table();
    WorldProblems problems(problemList);
    PlaceSprites(level, world, problems, false);
    ListAnimatedTextures(level.Level(), world, problems);
    AddBounds(world);
    return world;
}

namespace {

// The whole level; its placed meshes decoded when `meshFaces`, otherwise
// only checked as the world alone checks them.
World DecodeLevel(const records::LevelRecords& level, ProblemList& problemList, bool meshFaces) {
    WorldProblems problems(problemList);
    World world;
    world.pageCount = LevelPageCount(level.Level());
    const FaceTextures textures(level.Level(), world.pageCount);
    std::optional<MeshBlock> meshes;
    DecodeRoomsInto(level, textures, world, problemList, [&](WorldProblems& placing) {
        meshes.emplace(level.Level(), placing);
        world.meshes.resize(meshes->Count());
        PlaceStatics(level, *meshes, world, placing);
        PlaceItems(level, *meshes, world, placing);
    });
    if (meshFaces) {
        DecodeUsedMeshes(*meshes, textures, world, problemList);
    } else {
        for (const std::uint32_t position : UsedMeshPositions(world))
            CheckMeshLighting(meshes->Record(position), position, problems);
    }
    ReportAnimationProblems(level.Level(), problems);

    world.textures = textures.Table();
    PlaceSprites(level, world, problems, true);
    ListAnimatedTextures(level.Level(), world, problems);
    AddBounds(world);
    return world;
}

}  // namespace

World DecodeWorld(const records::LevelRecords& level, ProblemList& problemList) {
    return DecodeLevel(level, problemList, true);
}

World DecodeWorldPlacements(const records::LevelRecords& level, ProblemList& problemList) {
    return DecodeLevel(level, problemList, false);
}

}  // namespace world
