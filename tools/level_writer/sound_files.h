#pragma once
// Sound files as a level's sample block holds them, for tests, fuzz seeds
// and hostile levels.
#include <cstdint>
#include <vector>

namespace level_writer {

// A RIFF WAVE file of 16-bit PCM: `frames` frames of `channels` channels
// at `rate` Hz, a tone whose value at frame i is 8000 * sin(i / 20).
std::vector<std::uint8_t> PcmWave(std::uint32_t frames, std::uint16_t channels, std::uint32_t rate);

// 48 bytes: a FLAC stream whose header claims `frames` frames (36 bits) of
// `channels` channels (1 to 8) at `rate` Hz (20 bits), 16-bit, and holds
// no sound.
std::vector<std::uint8_t> FlacClaim(std::uint64_t frames, unsigned channels, unsigned rate);

}  // namespace level_writer
