/*
 * Builds one side of a comparison once: a hashed byte span for every mesh and sound sample, the
 * mesh position each pointer slot names, and each moveable's animation range. MeshOfSlot then
 * reads the slot table.
 */
#include "comparison/compared_level.h"

#include "world/hidden_data_decoder.h"
#include "world/level_reading.h"
#include "world/mesh_block.h"

namespace comparison {

ComparedLevel::ComparedLevel(const records::LevelRecords& levelRecords)
    : records(levelRecords), hidden(world::DecodeHiddenData(levelRecords)) {
    const trLevel& level = records.Level();
    // Problems met while reading the mesh block are discarded; only the mesh spans are kept.
    world::WorldProblems unlisted(ProblemList::Discarded());
    const world::MeshBlock block(level, unlisted);
    meshes.reserve(block.Count());
    for (std::size_t m = 0; m < block.Count(); ++m) {
        const MeshRecord& record = block.Record(m);
        meshes.push_back(ContentSpan::Of(block.Bytes() + record.offset, record.end - record.offset));
    }
    const std::size_t slots = world::reading::Held(level.meshPointers, level.numMeshPointers);
    meshOfSlot.reserve(slots);
    for (std::size_t slot = 0; slot < slots; ++slot) meshOfSlot.push_back(block.PositionOfSlot(slot));

    samples = world::ListSoundSamples(level);
    sampleBytes.reserve(samples.size());
    for (const world::SoundSample& sample : samples)
        sampleBytes.push_back(ContentSpan::Of(level.sampleData.data() + sample.offset, sample.size));

    animations = world::AnimationRanges(level);
}

ContentSpan ComparedLevel::MeshOfSlot(std::size_t slot) const {
    // A slot past the table or one holding -1 gives an empty span (null bytes, size 0).
    if (slot >= meshOfSlot.size() || meshOfSlot[slot] < 0) return {};
    return meshes[static_cast<std::size_t>(meshOfSlot[slot])];
}

}  // namespace comparison
