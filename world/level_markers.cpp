/*
 * Copies the level's cameras, flyby cameras, sound sources, AI objects and room lights from the
 * typed records into world types, checking each reference against the count it can name and
 * reporting those that point nowhere. Cameras take two steps: DecodeCameras copies them, then
 * MarkSinks, once trigger data is decoded, sets which are sinks and checks the rooms of the rest.
 * Flyby cameras are sorted and grouped into sequences, and SequencesPresent turns those sequences
 * into a lookup by number.
 */
#include "level_markers.h"

#include <algorithm>
#include <string>

#include "level_reading.h"

namespace world {
namespace {

Position At(const records::Point& point) {
    return Position{point.x, point.y, point.z};
}

}  // namespace

std::vector<Camera> DecodeCameras(const records::LevelRecords& level) {
    std::vector<Camera> cameras(level.cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const records::Camera stored = level.cameras[i];
        cameras[i].position = At(stored.position);
        cameras[i].room = stored.room;
        cameras[i].flags = stored.flags;
    }
    return cameras;
}

void MarkSinks(const HiddenData& data, std::vector<Camera>& cameras, std::size_t rooms, WorldProblems& problems) {
    for (const TriggerAction& action : data.actions) {
        // A parameter past the last camera names no camera and is ignored.
        if (action.action == trigger_action::kCurrent && action.parameter < cameras.size())
            cameras[action.parameter].sink = true;
    }
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        Camera& camera = cameras[i];
        // A sink's room holds its strength.
        camera.roomExists = camera.room >= 0 && static_cast<std::size_t>(camera.room) < rooms;
        if (!camera.sink && !camera.roomExists)
            problems.Report(problem::kCameraRoomMissing,
                            [&] { return "camera " + std::to_string(i) + ": room " + std::to_string(camera.room); });
    }
}

std::vector<FlybySequence> DecodeFlybys(const records::LevelRecords& level, std::size_t rooms,
                                        WorldProblems& problems) {
    std::vector<FlybyCamera> cameras(level.flybyCameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const records::FlybyCamera stored = level.flybyCameras[i];
        FlybyCamera& camera = cameras[i];
        // The file position, kept because the sort below reorders the cameras.
        camera.index = static_cast<std::uint32_t>(i);
        camera.position = At(stored.position);
        camera.target = At(stored.target);
        camera.sequence = stored.sequence;
        camera.order = stored.index;
        camera.fov = stored.fov;
        camera.roll = stored.roll;
        camera.timer = stored.timer;
        camera.speed = stored.speed;
        camera.flags = stored.flags;
        camera.room = stored.room;
        camera.roomExists = camera.room >= 0 && static_cast<std::size_t>(camera.room) < rooms;
        if (!camera.roomExists)
            problems.Report(problem::kFlybyRoomMissing, [&] {
                return "flyby camera " + std::to_string(i) + ": room " + std::to_string(camera.room);
            });
    }
    // Stable, so cameras sharing a sequence and stored index keep file order. Stored (sequence,
    // index) pairs (1,0), (0,2), (0,1) sort to (0,1), (0,2), (1,0), and the loop below makes
    // sequence 0 of two cameras and sequence 1 of one.
    std::stable_sort(cameras.begin(), cameras.end(), [](const FlybyCamera& a, const FlybyCamera& b) {
        return a.sequence != b.sequence ? a.sequence < b.sequence : a.order < b.order;
    });
    std::vector<FlybySequence> sequences;
    for (const FlybyCamera& camera : cameras) {
        // Sorted input makes each sequence one run, so comparing with the last group started is
        // enough.
        if (sequences.empty() || sequences.back().sequence != camera.sequence)
            sequences.push_back(FlybySequence{camera.sequence, {}});
        sequences.back().cameras.push_back(camera);
    }
    return sequences;
}

std::array<bool, 256> SequencesPresent(const std::vector<FlybySequence>& flybys) {
    std::array<bool, 256> present{};
    // Numbers with at least one camera become true; all others stay false.
    for (const FlybySequence& flyby : flybys) present[flyby.sequence] = true;
    return present;
}

std::vector<SoundSource> DecodeSoundSources(const records::LevelRecords& level, WorldProblems& problems) {
    const trLevel& record = level.Level();
    // Only details both counted and held can be named, so a map entry past them is reported like
    // an unmapped sound.
    const std::size_t details = reading::Held(record.soundDetails, record.numSoundDetails);
    // Entries in the fixed-size sound map; sound numbers at or past it have no entry.
    constexpr std::size_t kMapped = sizeof record.soundMap / sizeof record.soundMap[0];
    std::vector<SoundSource> sources(level.soundSources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const records::SoundSource stored = level.soundSources[i];
        SoundSource& source = sources[i];
        source.position = At(stored.position);
        source.sound = stored.sound;
        source.flags = stored.flags;
        // A sound past the map gets -1, which fails the check below like a negative map entry;
        // either way soundDetail keeps its default and a problem is reported.
        const std::int32_t detail = source.sound < kMapped ? record.soundMap[source.sound] : -1;
        if (detail >= 0 && static_cast<std::size_t>(detail) < details)
            source.soundDetail = detail;
        else
            problems.Report(problem::kSoundMissing, [&] {
                return "sound source " + std::to_string(i) + ": sound " + std::to_string(source.sound);
            });
    }
    return sources;
}

std::vector<AiObject> DecodeAiObjects(const records::LevelRecords& level, std::size_t rooms, WorldProblems& problems) {
    std::vector<AiObject> objects(level.aiObjects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const records::AiObject stored = level.aiObjects[i];
        AiObject& object = objects[i];
        object.type = stored.type;
        object.room = stored.room;
        object.position = At(stored.position);
        object.parameter = stored.parameter;
        object.flags = stored.flags;
        object.angle = stored.angle;
        // Rooms are checked against the count the caller passes in.
        object.roomExists = object.room >= 0 && static_cast<std::size_t>(object.room) < rooms;
        if (!object.roomExists)
            problems.Report(problem::kAiRoomMissing,
                            [&] { return "AI object " + std::to_string(i) + ": room " + std::to_string(object.room); });
    }
    return objects;
}

std::vector<RoomLight> DecodeRoomLights(const records::LevelRecords& level) {
    std::vector<RoomLight> lights;
    // Flattens every room's lights into one list, in room order and then stored order, each tagged
    // with its room index.
    for (std::size_t r = 0; r < level.rooms.size(); ++r) {
        for (const records::RoomLight stored : level.rooms[r].lights) {
            RoomLight light;
            light.room = static_cast<std::uint32_t>(r);
            light.position = At(stored.position);
            light.colour = {stored.red, stored.green, stored.blue};
            light.type = stored.type;
            light.intensity = stored.intensity;
            light.in = stored.in;
            light.out = stored.out;
            light.length = stored.length;
            light.cutoff = stored.cutoff;
            light.direction = {stored.direction[0], stored.direction[1], stored.direction[2]};
            lights.push_back(light);
        }
    }
    return lights;
}

}  // namespace world
