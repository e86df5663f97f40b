// The recent levels' file: what is read back of any text (bounded, only
// absolute paths, no control bytes, no repeats), the newest put first and
// the list cut to its bound, and the file written and read again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "level_view/recent_levels.h"

namespace {

using level_view::kMostLevelPathBytes;
using level_view::kMostRecentLevels;
using level_view::kMostRecentLevelsBytes;
using level_view::ReadRecentLevels;
using Paths = std::vector<std::string>;
using namespace std::string_literals;

TEST(RecentLevels, ReadKeepsOnlyPathsTheViewWouldKeep) {
    // A slash and kMostLevelPathBytes - 1 letters make a path of exactly kMostLevelPathBytes
    // bytes, so this one is kept and the same path with one more letter (the last case) is
    // skipped.
    const std::string longest = "/" + std::string(kMostLevelPathBytes - 1, 'a');
    const struct {
        const char* name;
        std::string text;
        Paths read;
    } cases[] = {
        {"empty", "", {}},
        {"two, no last end of line", "/a/one.tr4\n/b/two.tr4", {"/a/one.tr4", "/b/two.tr4"}},
        {"Windows ends of line", "/a/one.tr4\r\n/b/two.tr4\r\n", {"/a/one.tr4", "/b/two.tr4"}},
        {"relative and empty lines skipped", "one.tr4\n\n/a/two.tr4\n./three.tr4\n", {"/a/two.tr4"}},
        {"control bytes and NUL skipped", "/a/\x01.tr4\n/a/b\0c.tr4\n/a/ok.tr4\n"s, {"/a/ok.tr4"}},
        {"a repeat skipped", "/a/one.tr4\n/a/one.tr4\n/b/two.tr4\n", {"/a/one.tr4", "/b/two.tr4"}},
        {"the longest path kept", longest + "\n", {longest}},
        {"a longer one skipped", longest + "a\n/a/ok.tr4\n", {"/a/ok.tr4"}},
    };
    // Each case's text is read on its own, and its name is printed with any failure to tell which
    // case it was.
    for (const auto& c : cases) EXPECT_EQ(ReadRecentLevels(c.text), c.read) << c.name;
}

TEST(RecentLevels, ReadIsBoundedInCountAndInBytes) {
    std::string many;
    // Fifty lines are more than kMostRecentLevels, so the read stops at the bound, and the front
    // shows that the first lines of the file are the ones kept, in their order.
    for (int i = 0; i < 50; ++i) many += "/levels/" + std::to_string(i) + ".tr4\n";
    const Paths read = ReadRecentLevels(many);
    ASSERT_EQ(read.size(), kMostRecentLevels);
    EXPECT_EQ(read.front(), "/levels/0.tr4");

    // Past the bound nothing is read, nor the line the bound cuts.
    const std::string filler(kMostRecentLevelsBytes - 5, '\n');
    // The filler ends 5 bytes before the bound, so the 11-byte line runs past it and is dropped.
    // In the next case "/a\n" ends inside the bound and is kept, and "/b.tr4" is the line the
    // bound cuts.
    EXPECT_EQ(ReadRecentLevels(filler + "/a/cut.tr4\n"), Paths{});
    EXPECT_EQ(ReadRecentLevels(filler + "/a\n/b.tr4\n"), Paths{"/a"});
    // 64 MiB with no end of line is one line far past the bound, so nothing is read of it.
    EXPECT_EQ(ReadRecentLevels(std::string(64 << 20, 'x')), Paths{}) << "a huge file of one line";
}

TEST(RecentLevels, TheNewestGoesFirstOnceAndTheListIsCut) {
    Paths levels;
    // The list is full, holding "/l/0" up to "/l/" followed by kMostRecentLevels - 1.
    for (std::size_t i = 0; i < kMostRecentLevels; ++i) levels.push_back("/l/" + std::to_string(i));
    Paths moved = level_view::WithRecentLevel(levels, "/l/3");
    EXPECT_EQ(moved.size(), kMostRecentLevels);
    EXPECT_EQ(moved.front(), "/l/3");
    EXPECT_EQ(std::count(moved.begin(), moved.end(), "/l/3"), 1);
    // A new path at the front pushes the last entry out, so the back becomes the entry numbered
    // kMostRecentLevels - 2.
    const Paths added = level_view::WithRecentLevel(levels, "/l/new");
    EXPECT_EQ(added.size(), kMostRecentLevels);
    EXPECT_EQ(added.front(), "/l/new");
    EXPECT_EQ(added.back(), "/l/" + std::to_string(kMostRecentLevels - 2)) << "the oldest goes";
    EXPECT_EQ(level_view::WithRecentLevel(levels, "relative.tr4"), levels) << "a path that cannot be kept";
    EXPECT_EQ(level_view::WithoutRecentLevel({"/a", "/b"}, "/a"), Paths{"/b"});
}

TEST(RecentLevels, AreWrittenBesideTheOtherSettingsAndReadBack) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tr4scope-recent-levels-" + std::to_string(::getpid()));
    // The folder is named by the process id, so two runs at once use different files. The variable
    // stays set for the rest of the process.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    EXPECT_EQ(level_view::RecentLevelsFile(), (folder / "tr4scope" / "recent-levels").string());
    EXPECT_EQ(level_view::LoadRecentLevels(), Paths{}) << "no file yet";
    std::string error;
    // A space and an ampersand must come back unchanged from the file.
    const Paths levels = {"/a/one.tr4", "/b/two & three.tr4"};
    ASSERT_TRUE(level_view::SaveRecentLevels(levels, &error)) << error;
    EXPECT_EQ(level_view::LoadRecentLevels(), levels);
    std::filesystem::remove_all(folder);
}

}  // namespace
