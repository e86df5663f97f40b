// Video files and folders of frames written from known pictures and read
// back: H.264 in MP4 and VP9 in WebM through FFmpeg's own decoders, PNG
// frames by their headers; names and settings refused; and nothing left
// behind by a video that is not finished.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "decoded_video.h"
#include "video/frame_sink.h"
#include "video/png_frames.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 64, kHeight = 48, kFps = 12, kFrames = 24;

// Frame k: its left half a colour of its own, its right half grey.
std::uint32_t LeftColour(int k) {
    return 0xFF000000u | static_cast<std::uint32_t>(k * 10) << 16 | static_cast<std::uint32_t>(240 - k * 10) << 8 | 60u;
}
std::vector<std::uint32_t> Frame(int k) {
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = x < kWidth / 2 ? LeftColour(k) : 0xFF808080u;
    return pixels;
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class VideoFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(testing::TempDir()) / ("video_file_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Every entry of the folder, hidden ones too.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder;
    video::VideoSettings settings{kWidth, kHeight, kFps};
};

TEST_F(VideoFile, DecodesToTheFramesWrittenAtTheirSizeAndRate) {
    const struct {
        const char* name;
        const char* decoder;
        const char* encoding;
    } cases[] = {{"flyby.mp4", "h264", "H.264 in MP4"}, {"flyby.webm", "vp9", "VP9 in WebM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / c.name).string();
        std::string error;
        std::unique_ptr<video::FrameSink> sink = video::OpenFrameSink(path, settings, &error);
        ASSERT_NE(sink, nullptr) << error;
        EXPECT_EQ(sink->Encoding(), c.encoding);
        for (int k = 0; k < kFrames; ++k) ASSERT_TRUE(sink->Add(Frame(k).data(), &error)) << error;
        ASSERT_TRUE(sink->Finish(&error)) << error;
        EXPECT_EQ(Entries(), std::vector<std::string>{c.name}) << "a temporary file stayed";

        const video_test::DecodedVideo decoded = video_test::DecodeVideo(path, &error);
        ASSERT_TRUE(error.empty()) << error;
        EXPECT_EQ(decoded.codec.rfind(c.decoder, 0), 0u) << decoded.codec;
        EXPECT_EQ(decoded.width, kWidth);
        EXPECT_EQ(decoded.height, kHeight);
        EXPECT_NEAR(decoded.fps, kFps, 0.01);
        ASSERT_EQ(decoded.frames.size(), static_cast<std::size_t>(kFrames));
        for (const int k : {0, 10, kFrames - 1}) {
            SCOPED_TRACE(k);
            const video_test::Rgb left = decoded.Pixel(static_cast<std::size_t>(k), kWidth / 4, kHeight / 2);
            const std::uint32_t expected = LeftColour(k);
            EXPECT_NEAR(left.r, static_cast<int>(expected >> 16 & 0xFF), 12);
            EXPECT_NEAR(left.g, static_cast<int>(expected >> 8 & 0xFF), 12);
            EXPECT_NEAR(left.b, static_cast<int>(expected & 0xFF), 12);
            const video_test::Rgb right = decoded.Pixel(static_cast<std::size_t>(k), kWidth * 3 / 4, kHeight / 2);
            EXPECT_NEAR(right.r, 128, 12);
            EXPECT_NEAR(right.g, 128, 12);
        }
        fs::remove(path);
    }
}

// Numbered pictures, each a PNG of the video's size; the folder appears
// only when the last is written.
TEST_F(VideoFile, AFolderOfFramesHoldsOnePngAFrame) {
    const fs::path frames = folder / "frames";
    std::string error;
    std::unique_ptr<video::FrameSink> sink = video::OpenFrameSink(frames.string() + "/", {33, 21, kFps}, &error);
    ASSERT_NE(sink, nullptr) << error;
    std::vector<std::uint32_t> odd(33 * 21, 0xFF102030u);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(sink->Add(odd.data(), &error)) << error;
    EXPECT_FALSE(fs::exists(frames));
    ASSERT_TRUE(sink->Finish(&error)) << error;
    EXPECT_EQ(Entries(), std::vector<std::string>{"frames"});
    for (std::size_t k = 1; k <= 3; ++k) {
        const std::string png = Contents(frames / video::FrameName(k));
        ASSERT_GE(png.size(), 24u) << video::FrameName(k);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // The header's width and height, big-endian at bytes 16 and 20.
        EXPECT_EQ(static_cast<unsigned char>(png[19]), 33u);
        EXPECT_EQ(static_cast<unsigned char>(png[23]), 21u);
    }
    EXPECT_EQ(video::FrameName(1), "frame_00001.png");
    EXPECT_EQ(video::FrameName(123456), "frame_123456.png");
    EXPECT_FALSE(fs::exists(frames / video::FrameName(4)));
}

// A video dropped before it is finished (a failure or a cancel) leaves
// nothing, and what was at its name before stays as it was.
TEST_F(VideoFile, AnUnfinishedVideoLeavesNothingBehind) {
    const fs::path kept = folder / "kept.mp4";
    std::ofstream(kept) << "an older video";
    for (const char* name : {"kept.mp4", "new.webm", "frames/"}) {
        SCOPED_TRACE(name);
        std::string error;
        std::unique_ptr<video::FrameSink> sink = video::OpenFrameSink((folder / name).string(), settings, &error);
        ASSERT_NE(sink, nullptr) << error;
        for (int k = 0; k < 5; ++k) ASSERT_TRUE(sink->Add(Frame(k).data(), &error)) << error;
        sink.reset();
        EXPECT_EQ(Entries(), std::vector<std::string>{"kept.mp4"});
        EXPECT_EQ(Contents(kept), "an older video");
    }
}

TEST_F(VideoFile, NamesSettingsAndPlacesThatTakeNoVideoAreRefused) {
    const struct {
        std::string name;
        video::VideoSettings settings;
        const char* reason;  // a part of the error
    } cases[] = {
        {"out.avi", {64, 48, 30}, "ends in .mp4 or .webm"},
        {"out.mp4", {65, 48, 30}, "even"},
        {"out.webm", {64, 47, 30}, "even"},
        {"out.mp4", {8192, 48, 30}, "from 2 to 4096"},
        {"out.mp4", {0, 48, 30}, "from 2 to 4096"},
        {"out.mp4", {64, 48, 0}, "from 1 to 120 frames"},
        {"out.mp4", {64, 48, 121}, "from 1 to 120 frames"},
        {"missing/out.mp4", {64, 48, 30}, "No such file"},
        {"missing/frames/", {64, 48, 30}, "No such file"},
        {"full/", {64, 48, 30}, "holds files already"},
        {"plain/", {64, 48, 30}, "is not a folder"},
    };
    fs::create_directories(folder / "full");
    std::ofstream(folder / "full" / "frame_00001.png") << "old";
    std::ofstream(folder / "plain") << "a file";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(video::OpenFrameSink((folder / c.name).string(), c.settings, &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // A named pipe at the name is refused without being opened (which
    // would wait for a reader), and a link there is replaced, not followed.
    ASSERT_EQ(mkfifo((folder / "pipe.mp4").c_str(), 0600), 0);
    EXPECT_EQ(video::OpenFrameSink((folder / "pipe.mp4").string(), settings, &error), nullptr);
    EXPECT_FALSE(error.empty());
    std::ofstream(folder / "target") << "kept";
    fs::create_symlink(folder / "target", folder / "link.webm");
    std::unique_ptr<video::FrameSink> sink = video::OpenFrameSink((folder / "link.webm").string(), settings, &error);
    ASSERT_NE(sink, nullptr) << error;
    ASSERT_TRUE(sink->Add(Frame(0).data(), &error)) << error;
    ASSERT_TRUE(sink->Finish(&error)) << error;
    EXPECT_FALSE(fs::is_symlink(folder / "link.webm"));
    EXPECT_EQ(Contents(folder / "target"), "kept");
    EXPECT_EQ(video::FormatOfName("A.MP4"), video::VideoFormat::Mp4);
    EXPECT_EQ(video::FormatOfName("b.WebM"), video::VideoFormat::WebM);
    EXPECT_EQ(video::FormatOfName("frames/"), video::VideoFormat::PngFrames);
}

}  // namespace
