// A sound sample of the level (a whole RIFF WAVE file, usually Microsoft
// ADPCM) read through libsndfile from its bytes: its length, and its
// sound as 16-bit frames for playing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sound {

struct SampleFormat {
    int rate = 0;  // frames a second
    int channels = 0;
    std::int64_t frames = 0;

    double Seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};

struct DecodedSample {
    SampleFormat format;
    std::vector<std::int16_t> frames;  // interleaved
};

// Longer samples are cut: no sample of a level lasts this long.
inline constexpr double kLongestSampleSeconds = 600.0;

// The format the file's header gives; false with the reason in `error`
// when the bytes are no sound file libsndfile reads.
bool ReadSampleFormat(const std::uint8_t* bytes, std::size_t size, SampleFormat* format, std::string* error);
// The whole sound (up to kLongestSampleSeconds); false with the reason.
bool DecodeSample(const std::uint8_t* bytes, std::size_t size, DecodedSample* out, std::string* error);

}  // namespace sound
