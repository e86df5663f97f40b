// Samples read from their bytes: the header's length, the whole sound,
// bytes that are cut or no sound at all, and headers that claim more than
// a level's sample can hold.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound_files.h"
#include "sound/decoded_sample.h"

namespace {

constexpr int kRate = 11025;
constexpr int kFrames = 4000;

// A tone of `frames` frames of `channels` channels written by libsndfile in `format`, as the
// bytes of its file.
std::vector<std::uint8_t> WaveBytes(int format, int channels = 1, int frames = kFrames) {
    // The process id in the name keeps test processes running side by side from writing the same
    // file.
    const std::string path = testing::TempDir() + "sample_" + std::to_string(getpid()) + ".wav";
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    // EXPECT rather than ASSERT, because the helper returns a value. The empty result is caught by
    // each caller's ASSERT_FALSE(bytes.empty()).
    if (file == nullptr) return {};
    std::vector<short> tone(static_cast<std::size_t>(frames * channels));
    // Because of i / channels, every channel of a frame holds the same value. Frame n is 8000 *
    // sin(n * 0.05), so frame 1000 is 8000 * sin(50).
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<short>(8000 * std::sin(static_cast<double>(i / channels) * 0.05));
    // The count is in frames, so frames * channels shorts are written.
    sf_writef_short(file, tone.data(), frames);
    sf_close(file);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

TEST(DecodedSample, PcmAndAdpcmSamplesGiveTheirLengthAndSound) {
    for (const int format : {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM}) {
        SCOPED_TRACE(format);
        const std::vector<std::uint8_t> bytes = WaveBytes(format);
        ASSERT_FALSE(bytes.empty());
        sound::SampleFormat header;
        std::string error;
        ASSERT_TRUE(sound::ReadSampleFormat(bytes.data(), bytes.size(), &header, &error)) << error;
        EXPECT_EQ(header.rate, kRate);
        EXPECT_EQ(header.channels, 1);
        EXPECT_NEAR(header.Seconds(), static_cast<double>(kFrames) / kRate, 0.05);

        sound::DecodedSample sample;
        ASSERT_TRUE(sound::DecodeSample(bytes.data(), bytes.size(), &sample, &error)) << error;
        EXPECT_GE(sample.format.frames, kFrames);
        // Mono, so the decoded vector holds one value per frame.
        ASSERT_EQ(sample.frames.size(), static_cast<std::size_t>(sample.format.frames));
        EXPECT_NEAR(sample.frames[1000], 8000 * std::sin(1000 * 0.05), 600) << "the tone comes back";
    }
}

TEST(DecodedSample, CutOrForeignBytesAreReadAsFarAsTheyGoOrRefused) {
    const std::vector<std::uint8_t> whole = WaveBytes(SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM);
    ASSERT_GT(whole.size(), 200u);
    sound::DecodedSample sample;
    std::string error;
    // Cut in its sound: what is there is read.
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    ASSERT_TRUE(sound::DecodeSample(cut.data(), cut.size(), &sample, &error)) << error;
    // Half the bytes should hold about half of the 4000 frames, which lies between 1000 and 3000.
    EXPECT_GT(sample.format.frames, kFrames / 4);
    EXPECT_LT(sample.format.frames, kFrames * 3 / 4);
    // Cut in its header, or no sound file at all: refused with a reason.
    for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>(whole.begin(), whole.begin() + 20),
                                                   std::vector<std::uint8_t>(300, 0x5A), std::vector<std::uint8_t>{}}) {
        // Cleared so that each case has to give its own reason.
        error.clear();
        EXPECT_FALSE(sound::DecodeSample(bytes.data(), bytes.size(), &sample, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(DecodedSample, AHeaderClaimingMoreThanALevelsSampleIsRefusedBeforeDecoding) {
    const std::uint64_t claimed = (std::uint64_t{1} << 36) - 1;
    const std::vector<std::uint8_t> bytes = level_writer::FlacClaim(claimed, 8, 655350);
    sound::SampleFormat header;
    std::string error;
    ASSERT_TRUE(sound::ReadSampleFormat(bytes.data(), bytes.size(), &header, &error)) << error;
    // Reading the header only reports the claim. The refusal belongs to DecodeSample.
    ASSERT_EQ(header.frames, static_cast<std::int64_t>(claimed)) << "the claim reaches the decoder";
    EXPECT_EQ(header.channels, 8);
    EXPECT_EQ(header.rate, 655350);

    sound::DecodedSample sample;
    EXPECT_FALSE(sound::DecodeSample(bytes.data(), bytes.size(), &sample, &error));
    EXPECT_NE(error.find("claims 68719476735 frames of 8 channels at 655350 Hz"), std::string::npos) << error;
    EXPECT_NE(error.find("five minutes of 48 kHz stereo"), std::string::npos) << error;
    // The claim is refused before any sound is decoded, so no values are held.
    EXPECT_TRUE(sample.frames.empty());

    // Claiming what a level's sample may hold, it decodes to what its
    // bytes hold: nothing.
    const std::vector<std::uint8_t> modest = level_writer::FlacClaim(48000, 2, 48000);
    ASSERT_TRUE(sound::DecodeSample(modest.data(), modest.size(), &sample, &error)) << error;
    EXPECT_EQ(sample.format.frames, 0);
    EXPECT_TRUE(sample.frames.empty());
}

TEST(DecodedSample, TheBoundCountsFramesTimesChannels) {
    // Longer than a piece of what is decoded at a time.
    constexpr int kLong = 40000;
    struct Case {
        int channels;
        std::int64_t mostValues;
        bool decoded;
    };
    const Case cases[] = {
        {1, kLong, true}, {1, kLong - 1, false}, {2, 2 * kLong, true}, {2, 2 * kLong - 1, false}, {2, kLong, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, at most " + std::to_string(c.mostValues));
        const std::vector<std::uint8_t> bytes = WaveBytes(SF_FORMAT_WAV | SF_FORMAT_PCM_16, c.channels, kLong);
        ASSERT_FALSE(bytes.empty());
        sound::DecodedSample sample;
        std::string error;
        EXPECT_EQ(sound::DecodeSample(bytes.data(), bytes.size(), &sample, &error, c.mostValues), c.decoded) << error;
        if (c.decoded) {
            EXPECT_EQ(sample.format.frames, kLong);
            // Frames are interleaved, so two channels give 80000 values.
            ASSERT_EQ(sample.frames.size(), static_cast<std::size_t>(kLong * c.channels));
            // The last frame's last channel, past the first pieces decoded.
            EXPECT_NEAR(sample.frames.back(), 8000 * std::sin((kLong - 1) * 0.05), 2);
        } else {
            // The refusal names the frame count and the channel count that the header claims.
            EXPECT_NE(error.find("claims " + std::to_string(kLong) + " frames of " + std::to_string(c.channels)),
                      std::string::npos)
                << error;
        }
    }
}

}  // namespace
