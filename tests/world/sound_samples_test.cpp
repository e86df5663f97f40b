// The sound samples of the trailing block: listed whole, and a damaged
// entry ends the list without a read past the block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/sound_samples.h"
#include "world/world_problems.h"
#include "world_level.h"

namespace {

// Appends `value` as four bytes, lowest first, so 0x01020304 becomes 04 03 02 01 in the block.
void PutWord(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

// A fake WAVE file of `size` bytes, each byte its sample's number.
void AddSample(std::vector<std::uint8_t>& bytes, std::uint32_t size, std::uint8_t fill) {
    // Each sample is two words and then its bytes. The first word claims four times the stored
    // size (100 gives 400), which the test checks against uncompressedSize. The second word counts
    // the bytes that follow.
    PutWord(bytes, size * 4);
    PutWord(bytes, size);
    // Every byte of sample i is `fill`, so the byte at a listed offset shows which sample the
    // offset lands on.
    bytes.insert(bytes.end(), size, fill);
}

// One row: the level claims `claimed` samples, the block holds the three whole samples plus
// `tail`, and the listing should return `listed` samples with at most the one named problem.
struct SampleCase {
    const char* what;
    std::uint32_t claimed;           // numSamples
    std::vector<std::uint8_t> tail;  // added after three samples of 100, 7 and 40 bytes
    std::size_t listed;
    std::string_view problem;  // empty: none
};

TEST(SoundSamples, ListedWholeOrUpToTheFirstThatDoesNotFit) {
    // cutSize is one lone size word, 9. cutBytes adds a count of 500 but only 20 bytes, so that
    // sample's bytes run past the block.
    std::vector<std::uint8_t> cutSize;
    PutWord(cutSize, 9);
    std::vector<std::uint8_t> cutBytes = cutSize;
    PutWord(cutBytes, 500);
    cutBytes.resize(cutBytes.size() + 20, 3);
    const SampleCase cases[] = {
        {"three whole", 3, {}, 3, {}},
        {"fewer claimed than held", 2, {}, 2, world::problem::kSamplesShort},
        {"a fourth whose sizes are cut", 4, {1, 2, 3}, 3, world::problem::kSampleCut},
        {"a fourth whose bytes run past the block", 4, cutBytes, 3, world::problem::kSampleCut},
        {"a size word past every limit", 4,
         [] {
             std::vector<std::uint8_t> b;
             PutWord(b, 1);
             // A byte count near the top of the 32-bit range, so adding it to any nonzero offset
             // in 32 bits would overflow; the listing must still stop after three.
             PutWord(b, 0xFFFFFFF0u);
             return b;
         }(),
         3, world::problem::kSampleCut},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from the shared description and rebuilds only the sample fields, so no
        // row affects another.
        level_writer::Level description = world_level::Description();
        description.numSamples = c.claimed;
        description.sampleBytes.clear();
        AddSample(description.sampleBytes, 100, 0);
        AddSample(description.sampleBytes, 7, 1);
        AddSample(description.sampleBytes, 40, 2);
        description.sampleBytes.insert(description.sampleBytes.end(), c.tail.begin(), c.tail.end());
        const auto decoded = world_level::Decode(description);

        ProblemList problems;
        const std::vector<world::SoundSample> samples = world::ListSoundSamples(*decoded->level, problems);
        // ASSERT stops the test before the loop could index `sizes` beyond the samples actually
        // listed.
        ASSERT_EQ(samples.size(), c.listed);
        const std::uint32_t sizes[] = {100, 7, 40};
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(samples[i].size, sizes[i]);
            EXPECT_EQ(samples[i].uncompressedSize, sizes[i] * 4);
            // Sample i was filled with byte i, so this byte equals i only when the offset points
            // at the sample's own bytes, past its two words.
            EXPECT_EQ(decoded->level->sampleData[samples[i].offset], i) << "sample " << i << " starts on its bytes";
        }
        if (c.problem.empty()) {
            // The message is built only on failure, when the list has a line to read.
            EXPECT_TRUE(problems.empty()) << problems.Lines().front();
        } else {
            // A count of 1 means the fault is reported once. The message guards the empty case,
            // which is the likely failure here.
            EXPECT_EQ(problems.Count(c.problem), 1u) << (problems.empty() ? "" : problems.Lines().front());
        }
    }
}

}  // namespace
