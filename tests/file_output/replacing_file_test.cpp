// The replacing file writer's bytes put before those written, read back
// and handed to the disk early: the file put in place holds exactly what
// was given, in order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "file_output/replacing_file.h"

namespace {

using file_output::ReplacingFile;

std::string Pattern(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    std::uint32_t state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ReplacingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(testing::TempDir()) / ("replacing_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / "out.bin").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string path;
};

// The body spans several write-back steps; the head goes before it, and a
// tail written after the insertion lands at the end, not where the body
// ended before it moved.
TEST_F(ReplacingFileTest, BytesPutBeforeTheWrittenOnesKeepEveryByteInOrder) {
    const std::string body = Pattern((20u << 20) + 123, 1);
    ReplacingFile file(path);
    std::string error;
    ASSERT_TRUE(file.Open(&error)) << error;
    ASSERT_TRUE(file.ReplacesByRenaming());
    for (std::size_t at = 0; at < body.size(); at += 1u << 20)
        ASSERT_TRUE(file.Write(body.data() + at, std::min<std::size_t>(1u << 20, body.size() - at), &error)) << error;
    ASSERT_TRUE(file.WriteBack());

    std::string back(4096, '\0');
    std::size_t got = 0;
    ASSERT_TRUE(file.ReadAt(body.size() - 100, back.data(), back.size(), &got, &error)) << error;
    ASSERT_EQ(got, 100u);
    EXPECT_EQ(back.substr(0, 100), body.substr(body.size() - 100));

    const std::size_t unit = file.InsertUnit();
    ASSERT_GT(unit, 0u);
    const std::string head = Pattern(2 * unit, 2);
    const ReplacingFile::Insertion inserted = file.InsertAtStart(head.data(), head.size(), &error);
    ASSERT_NE(inserted, ReplacingFile::Insertion::kFailed) << error;
    if (inserted == ReplacingFile::Insertion::kUnsupported) {
        ASSERT_TRUE(file.Commit(&error)) << error;
        EXPECT_EQ(Contents(path), body) << "a refused insertion changed the file";
        GTEST_SKIP() << "the file system of " << folder << " cannot put bytes before others";
    }
    const std::string tail = "tail";
    ASSERT_TRUE(file.Write(tail.data(), tail.size(), &error)) << error;
    ASSERT_TRUE(file.Commit(&error)) << error;
    EXPECT_TRUE(Contents(path) == head + body + tail);
}

// A head that is not a whole number of blocks is refused before anything
// moves: the file is what was written.
TEST_F(ReplacingFileTest, AHeadOfPartBlocksIsRefusedAndTheFileStaysAsWritten) {
    ReplacingFile file(path);
    std::string error;
    ASSERT_TRUE(file.Open(&error)) << error;
    const std::string body = Pattern(10000, 3);
    ASSERT_TRUE(file.Write(body.data(), body.size(), &error)) << error;
    ASSERT_GT(file.InsertUnit(), 1u);
    const std::string head = Pattern(file.InsertUnit() + 1, 4);
    EXPECT_EQ(file.InsertAtStart(head.data(), head.size(), &error), ReplacingFile::Insertion::kUnsupported);
    EXPECT_EQ(file.InsertAtStart(head.data(), 0, &error), ReplacingFile::Insertion::kUnsupported);
    ASSERT_TRUE(file.Commit(&error)) << error;
    EXPECT_EQ(Contents(path), body);
}

// What is written in place (a device) can be neither read back nor moved.
TEST_F(ReplacingFileTest, AFileWrittenInPlaceIsNotReadBackNorMoved) {
    ReplacingFile file("/dev/null");
    std::string error;
    ASSERT_TRUE(file.Open(&error)) << error;
    EXPECT_FALSE(file.ReplacesByRenaming());
    ASSERT_TRUE(file.Write("bytes", 5, &error)) << error;
    char back[8];
    std::size_t got = 1;
    EXPECT_FALSE(file.ReadAt(0, back, sizeof back, &got, &error));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(file.InsertUnit(), 0u);
    EXPECT_EQ(file.InsertAtStart("x", 1, &error), ReplacingFile::Insertion::kUnsupported);
    EXPECT_TRUE(file.Commit(&error)) << error;
}

}  // namespace

namespace {

// A header filled in after the body (as a video's container does): the
// bytes written over stay where they were, the next bytes written go at
// the end, and nothing is written past the end or into a file written in
// place.
TEST_F(ReplacingFileTest, BytesWrittenOverStayInPlaceAndTheNextGoAtTheEnd) {
    ReplacingFile file(path);
    std::string error;
    ASSERT_TRUE(file.Open(&error)) << error;
    const std::string body = Pattern(100000, 5);
    ASSERT_TRUE(file.Write(body.data(), body.size(), &error)) << error;
    ASSERT_TRUE(file.WriteAt(8, "SIZE", 4, &error)) << error;
    ASSERT_TRUE(file.WriteAt(body.size() - 3, "end", 3, &error)) << error;
    EXPECT_FALSE(file.WriteAt(body.size() - 1, "ab", 2, &error));
    EXPECT_FALSE(file.WriteAt(body.size() + 1, "a", 1, &error));
    ASSERT_TRUE(file.Write("tail", 4, &error)) << error;
    ASSERT_TRUE(file.Commit(&error)) << error;
    std::string expected = body;
    expected.replace(8, 4, "SIZE");
    expected.replace(body.size() - 3, 3, "end");
    EXPECT_TRUE(Contents(path) == expected + "tail");

    ReplacingFile device("/dev/null");
    ASSERT_TRUE(device.Open(&error)) << error;
    ASSERT_TRUE(device.Write("bytes", 5, &error)) << error;
    EXPECT_FALSE(device.WriteAt(0, "B", 1, &error));
}

}  // namespace
