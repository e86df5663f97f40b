/*
 * Walks the level's sample block, where each sample is an 8-byte header of two 32-bit sizes
 * followed by its bytes, and lists where each sample lies. It stops at the listing limit, or at a
 * header or body that runs past the block, reports why through WorldProblems, and keeps the
 * samples read before that point. Bytes left after the last claimed sample are reported, but no
 * sample is dropped for them.
 */
#include "sound_samples.h"

#include <string>

#include "level_reading.h"
#include "records/little_endian.h"
#include "world_problems.h"

namespace world {

namespace {

constexpr std::uint32_t kHeaderBytes = 8;

}  // namespace

std::vector<SoundSample> ListSoundSamples(const trLevel& level, ProblemList& problemList) {
    WorldProblems problems(problemList);
    std::vector<SoundSample> samples;
    const std::uint8_t* block = level.sampleData.data();
    // A null block counts as empty, so the first claimed sample is reported as cut.
    const std::size_t size = block != nullptr ? level.sampleData.size() : 0;
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < level.numSamples; ++i) {
        // The samples from kMostSoundSamples on are not listed; one report gives the count
        // claimed.
        if (i == kMostSoundSamples) {
            problems.Report(problem::kSamplesPastLimit, [&] {
                return std::to_string(level.numSamples) + " claimed, " + std::to_string(kMostSoundSamples) + " listed";
            });
            return samples;
        }
        // `at` never passes `size`, since each step is checked, so size - at does not wrap.
        if (size - at < kHeaderBytes) {
            problems.Report(problem::kSampleCut, [&] {
                return "sample " + std::to_string(i) + " of " + std::to_string(level.numSamples) +
                       ": its sizes at byte " + std::to_string(at) + " of " + std::to_string(size);
            });
            return samples;
        }
        SoundSample sample;
        // The first size is the uncompressed one and the second is the stored byte count. A header
        // at byte 0 with size 1000 gives offset 8, and the next header at 1008.
        sample.uncompressedSize = static_cast<std::uint32_t>(records::S32(block, at));
        sample.size = static_cast<std::uint32_t>(records::S32(block, at + 4));
        sample.offset = static_cast<std::uint32_t>(at + kHeaderBytes);
        // The size is compared with the bytes left after the header rather than added to the
        // offset, so a huge claimed size cannot overflow.
        if (sample.size > size - sample.offset) {
            problems.Report(problem::kSampleCut, [&] {
                return "sample " + std::to_string(i) + " of " + std::to_string(level.numSamples) + ": " +
                       std::to_string(sample.size) + " bytes claimed, " + std::to_string(size - sample.offset) +
                       " left";
            });
            return samples;
        }
        samples.push_back(sample);
        at = std::size_t{sample.offset} + sample.size;
    }
    // This point is reached only when every claimed sample was listed.
    if (at < size) {
        problems.Report(problem::kSamplesShort, [&] {
            return std::to_string(size - at) + " bytes after " + std::to_string(samples.size()) + " samples";
        });
    }
    return samples;
}

}  // namespace world
