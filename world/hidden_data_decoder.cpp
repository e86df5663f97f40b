#include "hidden_data_decoder.h"

#include <algorithm>

#include "animated_texture_groups.h"
#include "level_markers.h"
#include "level_reading.h"
#include "level_sprites.h"
#include "room_squares.h"

namespace world {

HiddenData DecodeHiddenData(const trLevel& level, ProblemList* problemList) {
    WorldProblems problems(problemList);
    HiddenData data;
    // The record holds the rooms up to the one in which the block ended.
    const std::size_t rooms = std::min<std::size_t>(level.numRooms, level.rooms.size());
    std::vector<Camera> cameras = DecodeCameras(level);
    data.flybys = DecodeFlybys(level, rooms, problems);

    FloorDataTargets targets;
    targets.rooms = rooms;
    targets.items = reading::Held(level.items, level.numItems);
    targets.cameras = cameras.size();
    targets.flybySequences = SequencesPresent(data.flybys);
    DecodeRoomSquares(level, targets, data, problems);
    MarkSinks(data, cameras, rooms, problems);
    data.cameras = std::move(cameras);

    data.soundSources = DecodeSoundSources(level, problems);
    data.aiObjects = DecodeAiObjects(level, rooms, problems);
    data.lights = DecodeRoomLights(level, rooms);
    data.roomSprites = DecodeRoomSprites(level, rooms, problems);
    data.spriteItems = DecodeSpriteItems(level, problems);
    data.animatedTextures = DecodeAnimatedTextures(level, problems);
    return data;
}

HiddenDataCounts CountHiddenData(const HiddenData& data) {
    HiddenDataCounts counts;
    counts.triggers = data.triggers.size();
    for (const Camera& camera : data.cameras) (camera.sink ? counts.sinks : counts.cameras) += 1;
    counts.flybySequences = data.flybys.size();
    counts.soundSources = data.soundSources.size();
    counts.lights = data.lights.size();
    counts.aiObjects = data.aiObjects.size();
    counts.roomSprites = data.roomSprites.size();
    return counts;
}

}  // namespace world
