// The level's mesh data block, walked once: where each mesh record lies,
// and which mesh a mesh pointer names. Meshes are named by their position
// in the block, as the object model's mesh list names them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "level/mesh_record.h"
#include "level/tr_level.h"
#include "world_problems.h"

namespace world {

class MeshBlock {
public:
    // Walks the block; a claim past the level data and a record the block
    // ends inside are reported (the records before it are kept).
    MeshBlock(const trLevel& level, WorldProblems& problems);

    std::size_t Count() const { return records_.size(); }
    const MeshRecord& Record(std::size_t position) const { return records_[position]; }
    const std::uint8_t* Bytes() const { return bytes_; }

    // The position of the mesh that mesh pointer `slot` names, or -1 when
    // the slot does not exist or its pointer names no record start; either
    // is reported for `owner` ("moveable 3, mesh 2", "static mesh 1").
    template <class Owner>
    std::int32_t PositionOfSlot(std::size_t slot, Owner&& owner, WorldProblems& problems) const {
        const SlotLookup found = Lookup(slot);
        if (found.position < 0) ReportUnresolved(found, slot, owner(), problems);
        return found.position;
    }
    // The same, without a word: for a slot already looked up and reported.
    std::int32_t PositionOfSlot(std::size_t slot) const { return Lookup(slot).position; }

private:
    struct SlotLookup {
        std::int32_t position = -1;
        bool slotExists = false;
        std::uint32_t pointer = 0;
    };
    SlotLookup Lookup(std::size_t slot) const;
    void ReportUnresolved(const SlotLookup& found, std::size_t slot, const std::string& owner,
                          WorldProblems& problems) const;

    const trLevel& level_;
    const std::uint8_t* bytes_ = nullptr;
    std::vector<MeshRecord> records_;
    std::unordered_map<std::uint32_t, std::uint32_t> positionOfOffset_;
};

}  // namespace world
