#include "level_markers.h"

#include <algorithm>
#include <bit>
#include <string>

#include "level_reading.h"

namespace world {
namespace {

using reading::Held;
using reading::S16;
using reading::S32;
using reading::U16;

Position At(const std::uint8_t* bytes, std::size_t offset) {
    return Position{S32(bytes, offset), S32(bytes, offset + 4), S32(bytes, offset + 8)};
}

float Float(const std::uint8_t* bytes, std::size_t offset) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(S32(bytes, offset)));
}

}  // namespace

std::vector<Camera> DecodeCameras(const trLevel& level) {
    const std::size_t count = Held(level.cameras, level.numCameras);
    std::vector<Camera> cameras(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* bytes = level.cameras[i].bytes;
        cameras[i].position = At(bytes, 0);
        cameras[i].room = S16(bytes, 12);
        cameras[i].flags = U16(bytes, 14);
    }
    return cameras;
}

void MarkSinks(const HiddenData& data, std::vector<Camera>& cameras, std::size_t rooms, WorldProblems& problems) {
    for (const TriggerAction& action : data.actions) {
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

std::vector<FlybySequence> DecodeFlybys(const trLevel& level, std::size_t rooms, WorldProblems& problems) {
    const std::size_t count = Held(level.flybyCameras, level.numFlybyCameras);
    std::vector<FlybyCamera> cameras(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* bytes = level.flybyCameras[i].bytes;
        FlybyCamera& camera = cameras[i];
        camera.index = static_cast<std::uint32_t>(i);
        camera.position = At(bytes, 0);
        camera.target = At(bytes, 12);
        camera.sequence = bytes[24];
        camera.order = bytes[25];
        camera.fov = U16(bytes, 26);
        camera.roll = S16(bytes, 28);
        camera.timer = U16(bytes, 30);
        camera.speed = U16(bytes, 32);
        camera.flags = U16(bytes, 34);
        camera.room = S32(bytes, 36);
        camera.roomExists = camera.room >= 0 && static_cast<std::size_t>(camera.room) < rooms;
        if (!camera.roomExists)
            problems.Report(problem::kFlybyRoomMissing, [&] {
                return "flyby camera " + std::to_string(i) + ": room " + std::to_string(camera.room);
            });
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const FlybyCamera& a, const FlybyCamera& b) {
        return a.sequence != b.sequence ? a.sequence < b.sequence : a.order < b.order;
    });
    std::vector<FlybySequence> sequences;
    for (const FlybyCamera& camera : cameras) {
        if (sequences.empty() || sequences.back().sequence != camera.sequence)
            sequences.push_back(FlybySequence{camera.sequence, {}});
        sequences.back().cameras.push_back(camera);
    }
    return sequences;
}

std::array<bool, 256> SequencesPresent(const std::vector<FlybySequence>& flybys) {
    std::array<bool, 256> present{};
    for (const FlybySequence& flyby : flybys) present[flyby.sequence] = true;
    return present;
}

std::vector<SoundSource> DecodeSoundSources(const trLevel& level, WorldProblems& problems) {
    const std::size_t count = Held(level.soundSources, level.numSoundSources);
    const std::size_t details = Held(level.soundDetails, level.numSoundDetails);
    constexpr std::size_t kMapped = sizeof level.soundMap / sizeof level.soundMap[0];
    std::vector<SoundSource> sources(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* bytes = level.soundSources[i].bytes;
        SoundSource& source = sources[i];
        source.position = At(bytes, 0);
        source.sound = U16(bytes, 12);
        source.flags = U16(bytes, 14);
        const std::int32_t detail = source.sound < kMapped ? level.soundMap[source.sound] : -1;
        if (detail >= 0 && static_cast<std::size_t>(detail) < details)
            source.soundDetail = detail;
        else
            problems.Report(problem::kSoundMissing, [&] {
                return "sound source " + std::to_string(i) + ": sound " + std::to_string(source.sound);
            });
    }
    return sources;
}

std::vector<AiObject> DecodeAiObjects(const trLevel& level, std::size_t rooms, WorldProblems& problems) {
    const std::size_t count = Held(level.aiObjects, level.numAIObjects);
    std::vector<AiObject> objects(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* bytes = level.aiObjects[i].bytes;
        AiObject& object = objects[i];
        object.type = S16(bytes, 0);
        object.room = S16(bytes, 2);
        object.position = At(bytes, 4);
        object.parameter = S16(bytes, 16);
        object.flags = U16(bytes, 18);
        object.angle = S32(bytes, 20);
        object.roomExists = object.room >= 0 && static_cast<std::size_t>(object.room) < rooms;
        if (!object.roomExists)
            problems.Report(problem::kAiRoomMissing,
                            [&] { return "AI object " + std::to_string(i) + ": room " + std::to_string(object.room); });
    }
    return objects;
}

std::vector<RoomLight> DecodeRoomLights(const trLevel& level, std::size_t rooms) {
    std::vector<RoomLight> lights;
    for (std::size_t r = 0; r < rooms; ++r) {
        const trRoom& room = level.rooms[r];
        const std::size_t count = Held(room.lights, room.numLights);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* bytes = room.lights[i].bytes;
            RoomLight light;
            light.room = static_cast<std::uint32_t>(r);
            light.position = At(bytes, 0);
            light.colour = {bytes[12], bytes[13], bytes[14]};
            light.type = bytes[15];
            light.intensity = bytes[17];
            light.in = Float(bytes, 18);
            light.out = Float(bytes, 22);
            light.length = Float(bytes, 26);
            light.cutoff = Float(bytes, 30);
            light.direction = {Float(bytes, 34), Float(bytes, 38), Float(bytes, 42)};
            lights.push_back(light);
        }
    }
    return lights;
}

}  // namespace world
