// The level's sound samples: the trailing block holds `numSamples` entries
// one after another, each an uncompressed size, a stored size and that
// many bytes of a whole RIFF WAVE file. The block's length is not stored,
// so every size is checked against what remains.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/problem_list.h"
#include "level/tr_level.h"

namespace world {

struct SoundSample {
    std::uint32_t uncompressedSize = 0;  // as stored
    std::uint32_t offset = 0;            // of its WAVE bytes in the block
    std::uint32_t size = 0;              // its WAVE bytes
};

// Samples listed at most: a sound names its samples by a 16-bit index. A
// block of empty entries could claim hundreds of millions.
inline constexpr std::size_t kMostSoundSamples = std::size_t{1} << 16;

// The samples in stored order, up to the first entry that does not fit in
// what remains of the block, which ends the list with a problem, or up to
// kMostSoundSamples, with a problem for the rest; a block longer than its
// entries says so too. Nothing past the block is read.
std::vector<SoundSample> ListSoundSamples(const trLevel& level, ProblemList& problems = ProblemList::Discarded());

}  // namespace world
