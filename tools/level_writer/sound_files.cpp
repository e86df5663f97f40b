/*
 * Builds sound files byte by byte in memory. PcmWave writes a 44-byte RIFF header and then a
 * generated tone. FlacClaim writes the FLAC signature and a single STREAMINFO block with no audio
 * frames after it. Both rely on the two helpers, which append the low `count` bytes of a value in
 * little-endian or big-endian order.
 */
#include "sound_files.h"

#include <cmath>

namespace level_writer {

namespace {

void LittleEndian(std::vector<std::uint8_t>& bytes, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void BigEndian(std::vector<std::uint8_t>& bytes, std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> PcmWave(std::uint32_t frames, std::uint16_t channels, std::uint32_t rate) {
    const std::uint32_t dataBytes = frames * channels * 2;
    std::vector<std::uint8_t> bytes{'R', 'I', 'F', 'F'};
    // The RIFF size is the file less its first 8 bytes: 100 frames of 2 channels give 400 data
    // bytes, a size of 436 and a 444-byte file.
    LittleEndian(bytes, 36 + dataBytes, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    LittleEndian(bytes, 16, 4);  // the format chunk's bytes
    LittleEndian(bytes, 1, 2);   // PCM
    LittleEndian(bytes, channels, 2);
    LittleEndian(bytes, rate, 4);
    LittleEndian(bytes, rate * channels * 2, 4);  // bytes a second
    LittleEndian(bytes, channels * 2u, 2);        // bytes a frame
    LittleEndian(bytes, 16, 2);                   // bits a value
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    LittleEndian(bytes, dataBytes, 4);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        // Every channel of a frame gets the same value, and an amplitude of 8000 stays within
        // int16.
        const auto value = static_cast<std::int16_t>(8000 * std::sin(frame / 20.0));
        for (std::uint16_t channel = 0; channel < channels; ++channel)
            LittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
    }
    return bytes;
}

std::vector<std::uint8_t> FlacClaim(std::uint64_t frames, unsigned channels, unsigned rate) {
    // 0x80 marks the last metadata block, of type 0 (STREAMINFO), and the next three bytes give
    // its length of 34.
    std::vector<std::uint8_t> bytes{'f', 'L', 'a', 'C', 0x80, 0, 0, 34};  // the last block, 34 bytes
    BigEndian(bytes, 4096, 2);                                            // the smallest and the largest block
    BigEndian(bytes, 4096, 2);
    BigEndian(bytes, 0, 3);  // the smallest and the largest frame: unknown
    BigEndian(bytes, 0, 3);
    const std::uint64_t bitsLessOne = 15;
    // One 64-bit word holds the sample rate in the top 20 bits, channels less one in 3 bits, bits
    // per sample less one in 5, and the frame count in the low 36.
    BigEndian(
        bytes,
        std::uint64_t{rate} << 44 | std::uint64_t{channels - 1} << 41 | bitsLessOne << 36 | (frames & 0xFFFFFFFFFull),
        8);
    bytes.resize(bytes.size() + 16, 0);  // the sound's MD5
    // 4 + 4 + 34 = 42 bytes so far, so the last six bytes are 0xFF.
    bytes.resize(48, 0xFF);
    return bytes;
}

}  // namespace level_writer
