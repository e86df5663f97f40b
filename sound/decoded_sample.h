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

// What a level's sample can be: five minutes of 48 kHz stereo, as 16-bit
// values. A sample whose header claims more is refused: a header of a few
// bytes can claim days at any rate and channels.
inline constexpr std::int64_t kMostSampleValues = std::int64_t{5 * 60} * 48000 * 2;

// The format the file's header gives; false with the reason in `error`
// when the bytes are no sound file libsndfile reads.
bool ReadSampleFormat(const std::uint8_t* bytes, std::size_t size, SampleFormat* format, std::string* error);
// The whole sound, decoded a piece at a time (memory follows the sound the
// bytes hold, never the length claimed); false with the reason in `error`
// when the bytes are no sound, or when the sample claims more than
// `mostValues` values (frames times channels).
bool DecodeSample(const std::uint8_t* bytes, std::size_t size, DecodedSample* out, std::string* error,
                  std::int64_t mostValues = kMostSampleValues);

}  // namespace sound
