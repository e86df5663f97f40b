/*
 * Walks the level's mesh data block once, record by record, keeping each record and a map from its
 * starting byte offset to its position. Lookups turn a mesh pointer slot into that position and
 * report slots that are missing or point at no record start. The block size comes from
 * MeshBlockBytes, whose problems are joined into the caller's.
 */
#include "mesh_block.h"

#include "level/mesh_block_bytes.h"
#include "level/mesh_problem_kinds.h"
#include "level_reading.h"

namespace world {

MeshBlock::MeshBlock(const trLevel& level, WorldProblems& problems) : level_(level) {
    ProblemList found;
    const std::uint32_t size = MeshBlockBytes(level, found);
    problems.Join(found);
    // With a zero size, bytes_ stays null and no records are kept, so every lookup yields -1.
    if (size == 0) return;
    bytes_ = reinterpret_cast<const std::uint8_t*>(level.meshData.data());
    std::uint32_t start = 0;
    while (start < size) {
        MeshRecord record;
        // The walk stops at the first record that does not read whole; records read before it stay
        // usable.
        if (!ReadMeshRecord(bytes_, size, start, &record)) {
            problems.Report(mesh_problem::kMeshBlockTruncated, [&] {
                return "mesh " + std::to_string(records_.size()) + " at byte " + std::to_string(start) + " of a " +
                       std::to_string(size) + "-byte block";
            });
            break;
        }
        // The first record at an offset names it, as in the mesh list.
        positionOfOffset_.emplace(start, static_cast<std::uint32_t>(records_.size()));
        records_.push_back(record);
        // Each record's end is where the next one is read from, so records are taken back to back.
        start = record.end;
    }
}

MeshBlock::SlotLookup MeshBlock::Lookup(std::size_t slot) const {
    SlotLookup found;
    if (slot >= reading::Held(level_.meshPointers, level_.numMeshPointers)) return found;
    found.slotExists = true;
    found.pointer = level_.meshPointers[slot];
    const auto position = positionOfOffset_.find(found.pointer);
    // A pointer into the middle of a record, or past the last one, has no entry and keeps position
    // -1.
    if (position != positionOfOffset_.end()) found.position = static_cast<std::int32_t>(position->second);
    return found;
}

void MeshBlock::ReportUnresolved(const SlotLookup& found, std::size_t slot, const std::string& owner,
                                 WorldProblems& problems) const {
    if (!found.slotExists) {
        problems.Report(mesh_problem::kMeshSlotMissing, [&] {
            return owner + ": pointer " + std::to_string(slot) + " of " +
                   std::to_string(reading::Held(level_.meshPointers, level_.numMeshPointers));
        });
    } else if (!records_.empty()) {
        problems.Report(mesh_problem::kMeshPointerUnresolved,
                        [&] { return owner + ": byte offset " + std::to_string(found.pointer); });
    }
}

}  // namespace world
