// The level's points of interest that are never drawn as geometry:
// cameras and sinks, flyby cameras by sequence, sound sources, AI objects
// and the rooms' lights.
#pragma once

#include <array>
#include <vector>

#include "hidden_data.h"
#include "records/level_records.h"
#include "world_problems.h"

namespace world {

// Cameras as stored; `sink` is left for the triggers to set, and a
// camera's room is checked once that is known (CheckCameraRooms).
std::vector<Camera> DecodeCameras(const records::LevelRecords& level);
// Marks as sinks the cameras a "current" action names, and checks the
// rooms of the others.
void MarkSinks(const HiddenData& data, std::vector<Camera>& cameras, std::size_t rooms, WorldProblems& problems);

// Sequences in order of their number, each camera in order of its stored
// index (ties in file order).
std::vector<FlybySequence> DecodeFlybys(const records::LevelRecords& level, std::size_t rooms, WorldProblems& problems);
std::array<bool, 256> SequencesPresent(const std::vector<FlybySequence>& flybys);

std::vector<SoundSource> DecodeSoundSources(const records::LevelRecords& level, WorldProblems& problems);
std::vector<AiObject> DecodeAiObjects(const records::LevelRecords& level, std::size_t rooms, WorldProblems& problems);
std::vector<RoomLight> DecodeRoomLights(const records::LevelRecords& level);

}  // namespace world
