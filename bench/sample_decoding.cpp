/*
 * Reads one level file and tries to decode each of its listed sound samples, printing only the
 * tally of decoded and refused ones; the decoded sounds themselves are discarded.
 */
#include "sample_decoding.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "level/read_level_file.h"
#include "sound/decoded_sample.h"
#include "world/sound_samples.h"

int RunDecodeSamplesChild(const char* path) {
    const auto level = std::make_unique<trLevel>();
    ProblemList problems;
    std::string error;
    if (!ReadLevelFile(path, level.get(), problems, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    int decoded = 0, refused = 0;
    for (const world::SoundSample& sample : world::ListSoundSamples(*level)) {
        sound::DecodedSample sound;
        // Each sample is the slice of the level's sample bytes at its listed offset and size; a
        // refusal only raises the count and the loop goes on.
        if (sound::DecodeSample(level->sampleData.data() + sample.offset, sample.size, &sound, &error)) {
            ++decoded;
        } else {
            ++refused;
        }
    }
    std::printf("%d samples decoded, %d refused\n", decoded, refused);
    return 0;
}
