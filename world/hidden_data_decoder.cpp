/*
 * Builds the hidden data from a loaded level and counts it for reports. Flybys are decoded before
 * the room squares, since their trigger checks need the sequence numbers present. The cameras stay
 * in a local vector until MarkSinks has read the decoded trigger actions, and only then move into
 * the result. Every decoder reports through one WorldProblems wrapped around the caller's list.
 */
#include "hidden_data_decoder.h"

#include "animated_texture_groups.h"
#include "level_markers.h"
#include "level_sprites.h"
#include "room_squares.h"

namespace world {

HiddenData DecodeHiddenData(const records::LevelRecords& level, ProblemList& problemList) {
    WorldProblems problems(problemList);
    HiddenData data;
    const std::size_t rooms = level.rooms.size();
    std::vector<Camera> cameras = DecodeCameras(level);
    data.flybys = DecodeFlybys(level, rooms, problems);

    FloorDataTargets targets;
    targets.rooms = rooms;
    targets.items = level.items.size();
    targets.cameras = cameras.size();
    // Triggers naming a flyby are checked against the sequence numbers actually decoded, not
    // against a count.
    targets.flybySequences = SequencesPresent(data.flybys);
    DecodeRoomSquares(level, targets, data, problems);
    // This must follow DecodeRoomSquares: a sink is a camera that some trigger's "current" action
    // names, and those actions exist only once the squares' floor data is decoded.
    MarkSinks(data, cameras, rooms, problems);
    data.cameras = std::move(cameras);

    data.soundSources = DecodeSoundSources(level, problems);
    data.aiObjects = DecodeAiObjects(level, rooms, problems);
    data.lights = DecodeRoomLights(level);
    data.roomSprites = DecodeRoomSprites(level, problems);
    data.spriteItems = DecodeSpriteItems(level, problems);
    data.animatedTextures = DecodeAnimatedTextures(level.Level(), problems);
    return data;
}

HiddenDataCounts CountHiddenData(const HiddenData& data) {
    HiddenDataCounts counts;
    counts.triggers = data.triggers.size();
    // Each camera is counted exactly once, as a sink or as a plain camera, so the two counts add
    // up to data.cameras.size().
    for (const Camera& camera : data.cameras) (camera.sink ? counts.sinks : counts.cameras) += 1;
    counts.flybySequences = data.flybys.size();
    counts.soundSources = data.soundSources.size();
    counts.lights = data.lights.size();
    counts.aiObjects = data.aiObjects.size();
    counts.roomSprites = data.roomSprites.size();
    return counts;
}

}  // namespace world
