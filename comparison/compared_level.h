// One side of a comparison: a level's typed records with what comparing
// them needs, made once: its hidden data, where each mesh and sound sample
// lies with a hash of its bytes, and each moveable's range of animations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "comparison/content_key.h"
#include "records/level_records.h"
#include "world/animation_ranges.h"
#include "world/hidden_data.h"
#include "world/sound_samples.h"

namespace comparison {

struct ComparedLevel {
    explicit ComparedLevel(const records::LevelRecords& records);
    ComparedLevel(const ComparedLevel&) = delete;
    ComparedLevel& operator=(const ComparedLevel&) = delete;

    const records::LevelRecords& records;
    world::HiddenData hidden;
    std::vector<ContentSpan> meshes;  // by position in the mesh data
    // The mesh position of each mesh pointer; -1 where it names no mesh.
    std::vector<std::int32_t> meshOfSlot;
    std::vector<world::SoundSample> samples;
    std::vector<ContentSpan> sampleBytes;           // one per sample
    std::vector<world::AnimationRange> animations;  // one per moveable

    const trLevel& Level() const { return records.Level(); }
    // The mesh a pointer slot names, as its bytes; empty where it names none.
    ContentSpan MeshOfSlot(std::size_t slot) const;
};

}  // namespace comparison
