// The files of one export put in place together: every destination takes
// its new file, or every one keeps what it held; a link in a destination's
// place is replaced, never followed; what is not a regular file, or is an
// input, is refused before anything is written; nothing is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "file_output/output_files.h"

namespace {

using file_output::OutputFiles;
using file_output::OutputRefusal;

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class OutputFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::path(testing::TempDir()) / ("output_files_" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        folder = root / "out";
        std::filesystem::create_directories(folder);
        Put(root / "level.tr4", "the level");
        Put(root / "outside.txt", "not ours");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::string In(const std::string& name) const { return (folder / name).string(); }

    // The names in the output folder: no new file may be left under a
    // hidden name of its own.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
        return names;
    }

    // A set writing "new <name>" into each of `names`.
    static bool AddAll(OutputFiles& files, const std::vector<std::string>& paths, std::string* error) {
        for (const std::string& path : paths) {
            const std::string text = "new " + std::filesystem::path(path).filename().string();
            if (!files.AddWhole(path, text.data(), text.size(), error)) return false;
        }
        return true;
    }

    std::filesystem::path root, folder;
};

TEST_F(OutputFilesTest, EachKindOfDestinationIsTakenOrRefusedWithoutBeingOpened) {
    Put(folder / "old.bin", "old");
    std::filesystem::create_symlink(root / "outside.txt", folder / "link.bin");
    std::filesystem::create_symlink(root / "nowhere", folder / "dangling.bin");
    std::filesystem::create_symlink(root / "level.tr4", folder / "link-to-level.bin");
    std::filesystem::create_hard_link(root / "level.tr4", folder / "hard-link.bin");
    std::filesystem::create_directory(folder / "folder.bin");
    ASSERT_EQ(mkfifo(In("pipe.bin").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", folder / "device-link.bin");
    const struct {
        std::string path;
        OutputRefusal refusal;
        const char* why;
    } cases[] = {
        {In("absent.bin"), OutputRefusal::kNone, ""},
        {In("old.bin"), OutputRefusal::kNone, ""},
        {In("link.bin"), OutputRefusal::kNone, ""},
        {In("dangling.bin"), OutputRefusal::kNone, ""},
        {In("device-link.bin"), OutputRefusal::kNone, ""},
        {(root / "level.tr4").string(), OutputRefusal::kIsAnInput, "the file being read"},
        {In("link-to-level.bin"), OutputRefusal::kIsAnInput, "the file being read"},
        {In("hard-link.bin"), OutputRefusal::kIsAnInput, "the file being read"},
        {In("folder.bin"), OutputRefusal::kNotAFile, "it is a directory"},
        {In("pipe.bin"), OutputRefusal::kNotAFile, "named pipe (FIFO)"},
        {"/dev/null", OutputRefusal::kNotAFile, "character device"},
        {"", OutputRefusal::kNotAFile, "empty"},
    };
    OutputFiles files({(root / "level.tr4").string()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_EQ(files.Check(c.path, &why), c.refusal);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        // Start refuses the same, and opens nothing (a pipe would block).
        std::string error;
        EXPECT_EQ(files.Start(c.path, &error) != nullptr, c.refusal == OutputRefusal::kNone) << error;
    }

    std::string error;
    ASSERT_TRUE(AddAll(
        files, {In("absent.bin"), In("old.bin"), In("link.bin"), In("dangling.bin"), In("device-link.bin")}, &error))
        << error;
    ASSERT_TRUE(files.Commit(&error)) << error;
    for (const char* name : {"absent.bin", "old.bin", "link.bin", "dangling.bin", "device-link.bin"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / name)));
        EXPECT_EQ(Contents(folder / name), std::string("new ") + name);
    }
    EXPECT_EQ(Contents(root / "outside.txt"), "not ours") << "a link was followed";
    EXPECT_EQ(Contents(root / "level.tr4"), "the level");
    EXPECT_FALSE(std::filesystem::exists(root / "nowhere")) << "a dangling link was followed";
    EXPECT_EQ(Names(), (std::set<std::string>{"absent.bin", "old.bin", "link.bin", "dangling.bin", "device-link.bin",
                                              "link-to-level.bin", "hard-link.bin", "folder.bin", "pipe.bin"}));
}

// The last file cannot be put in place (a directory took its name after
// it was checked): those put in place before it get their old files back,
// a link its link, and no new file stays, under its name or another.
TEST_F(OutputFilesTest, WhenOneCannotBePutInPlaceEveryDestinationKeepsWhatItHeld) {
    Put(folder / "model.gltf", "old model");
    std::filesystem::create_symlink(root / "outside.txt", folder / "model.bin");
    // Past the files the set keeps open: some wait under hidden names.
    std::vector<std::string> paths{In("model.gltf"), In("model.bin")};
    for (int page = 0; page < 100; ++page) paths.push_back(In("page_" + std::to_string(page) + ".png"));
    Put(folder / "page_7.png", "old page");
    paths.push_back(In("late.png"));

    OutputFiles files;
    std::string error;
    ASSERT_TRUE(AddAll(files, paths, &error)) << error;
    std::filesystem::create_directory(folder / "late.png");
    EXPECT_FALSE(files.Commit(&error));
    EXPECT_NE(error.find("late.png"), std::string::npos) << error;

    EXPECT_EQ(Contents(folder / "model.gltf"), "old model");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "model.bin"));
    EXPECT_EQ(Contents(folder / "model.bin"), "not ours");
    EXPECT_EQ(Contents(folder / "page_7.png"), "old page");
    EXPECT_EQ(Names(), (std::set<std::string>{"model.gltf", "model.bin", "page_7.png", "late.png"}));
}

TEST_F(OutputFilesTest, ManyFilesArePutInPlaceTogetherAndASetLetGoWritesNothing) {
    std::vector<std::string> paths;
    std::set<std::string> names;
    for (int sample = 0; sample < 300; ++sample) {
        const std::string name = "sample_" + std::to_string(sample) + ".wav";
        paths.push_back(In(name));
        names.insert(name);
    }
    {
        OutputFiles files;
        std::string error;
        ASSERT_TRUE(AddAll(files, paths, &error)) << error;
        EXPECT_EQ(files.Count(), paths.size());
    }
    EXPECT_TRUE(Names().empty()) << "a set let go without Commit left files";

    OutputFiles files;
    std::string error;
    ASSERT_TRUE(AddAll(files, paths, &error)) << error;
    for (const std::string& name : Names()) EXPECT_EQ(names.count(name), 0u) << name << " was put in place early";
    ASSERT_TRUE(files.Commit(&error)) << error;
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Contents(folder / "sample_299.wav"), "new sample_299.wav");
}

}  // namespace
