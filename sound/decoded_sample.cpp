/*
 * Reads a sound sample held in memory through libsndfile's virtual I/O, either just the format its
 * header gives or the whole sound as interleaved 16-bit frames. MemoryFile and the Length, Seek,
 * Read, Write and Tell callbacks let sf_open_virtual read a byte buffer as if it were a file. Open
 * fills SF_INFO, and SoundFile closes the handle when it leaves scope. DecodeSample refuses a
 * claimed length past its bound before decoding in fixed pieces.
 */
#include "decoded_sample.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace sound {

namespace {

// The bytes as a file libsndfile reads from memory.
struct MemoryFile {
    const std::uint8_t* bytes;
    sf_count_t size;
    // The read position; Seek and Read keep it within 0..size.
    sf_count_t at = 0;
};

sf_count_t Length(void* data) {
    return static_cast<MemoryFile*>(data)->size;
}

sf_count_t Seek(sf_count_t offset, int whence, void* data) {
    auto* file = static_cast<MemoryFile*>(data);
    sf_count_t to = offset;
    if (whence == SEEK_CUR) to = file->at + offset;
    if (whence == SEEK_END) to = file->size + offset;
    // Seeks out of range are clamped: -10 gives 0 and anything past the end gives size. Any other
    // whence takes offset as an absolute place.
    file->at = std::clamp<sf_count_t>(to, 0, file->size);
    return file->at;
}

sf_count_t Read(void* destination, sf_count_t count, void* data) {
    auto* file = static_cast<MemoryFile*>(data);
    // A read never passes the end: with size 100, at 90 and count 32, n is 10, and at the end n is
    // 0.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, file->size - file->at);
    if (n > 0) std::memcpy(destination, file->bytes + file->at, static_cast<std::size_t>(n));
    file->at += n;
    return n;
}

// The memory is only ever opened for reading, so a write takes nothing.
sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* data) {
    return static_cast<MemoryFile*>(data)->at;
}

struct Closer {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, Closer>;

SoundFile Open(MemoryFile& memory, SF_INFO& info, std::string* error) {
    // A single table of callbacks serves every open, because each call's state lives in the
    // MemoryFile passed with it.
    static SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    // SF_INFO is zeroed before opening for reading, as libsndfile expects when it has to detect
    // the format itself.
    std::memset(&info, 0, sizeof info);
    SoundFile file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file) *error = sf_strerror(nullptr);
    return file;
}

}  // namespace

bool ReadSampleFormat(const std::uint8_t* bytes, std::size_t size, SampleFormat* format, std::string* error) {
    MemoryFile memory{bytes, static_cast<sf_count_t>(size)};
    SF_INFO info;
    const SoundFile file = Open(memory, info, error);
    if (!file) return false;
    *format = SampleFormat{info.samplerate, info.channels, info.frames};
    return true;
}

bool DecodeSample(const std::uint8_t* bytes, std::size_t size, DecodedSample* out, std::string* error,
                  std::int64_t mostValues) {
    MemoryFile memory{bytes, static_cast<sf_count_t>(size)};
    SF_INFO info;
    const SoundFile file = Open(memory, info, error);
    if (!file) return false;
    if (info.channels <= 0 || info.samplerate <= 0) {
        *error = "the sample has no channels or no rate";
        return false;
    }
    // The length a header claims is refused past the bound before anything
    // is decoded; formats whose length is unknown claim the most there is.
    const sf_count_t mostFrames = mostValues / info.channels;
    if (info.frames > mostFrames) {
        *error = "the sample claims " + std::to_string(info.frames) + " frames of " + std::to_string(info.channels) +
                 " channels at " + std::to_string(info.samplerate) + " Hz: more than the " +
                 std::to_string(mostValues) + " values a sample of a level may hold" +
                 (mostValues == kMostSampleValues ? " (five minutes of 48 kHz stereo)" : "");
        return false;
    }
    out->format = SampleFormat{info.samplerate, info.channels, 0};
    out->frames.clear();
    // Decoded a piece at a time: memory follows the sound there is, not
    // the length claimed.
    constexpr sf_count_t kPieceFrames = 16384;
    const auto channels = static_cast<std::size_t>(info.channels);
    sf_count_t frames = 0;
    while (frames < info.frames) {
        const sf_count_t piece = std::min(kPieceFrames, info.frames - frames);
        // The vector grows one piece at a time: a claim of 40000 frames reads pieces of 16384,
        // 16384 and 7232.
        out->frames.resize(static_cast<std::size_t>(frames + piece) * channels);
        const sf_count_t read =
            sf_readf_short(file.get(), out->frames.data() + static_cast<std::size_t>(frames) * channels, piece);
        frames += std::max<sf_count_t>(read, 0);
        // A short read means the data ended before the claimed length; the loop stops and the
        // vector is trimmed to the frames actually read.
        if (read < piece) break;
    }
    out->frames.resize(static_cast<std::size_t>(frames) * channels);
    out->format.frames = frames;
    return true;
}

}  // namespace sound
