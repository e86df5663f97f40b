// Samples read from their bytes: the header's length, the whole sound, and
// bytes that are cut or no sound at all.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/decoded_sample.h"

namespace {

constexpr int kRate = 11025;
constexpr int kFrames = 4000;

// A mono tone written by libsndfile in `format`, as the bytes of its file.
std::vector<std::uint8_t> WaveBytes(int format) {
    const std::string path = testing::TempDir() + "sample_" + std::to_string(getpid()) + ".wav";
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (file == nullptr) return {};
    std::vector<short> tone(kFrames);
    for (int i = 0; i < kFrames; ++i) tone[i] = static_cast<short>(8000 * std::sin(i * 0.05));
    sf_writef_short(file, tone.data(), kFrames);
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
    EXPECT_GT(sample.format.frames, kFrames / 4);
    EXPECT_LT(sample.format.frames, kFrames * 3 / 4);
    // Cut in its header, or no sound file at all: refused with a reason.
    for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>(whole.begin(), whole.begin() + 20),
                                                   std::vector<std::uint8_t>(300, 0x5A), std::vector<std::uint8_t>{}}) {
        error.clear();
        EXPECT_FALSE(sound::DecodeSample(bytes.data(), bytes.size(), &sample, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
