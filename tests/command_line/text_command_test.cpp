// tr4scope --text as git's textconv: a real git diff of two commits of a
// level shows the item that moved, and nothing else; and its errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compared_levels.h"
#include "tr4scope_program.h"

namespace {

using level_writer::BuildLevelFile;

// Each test gets a fresh scratch directory through program; repo is a subdirectory of it that the
// git test creates before git init.
class TextCommand : public testing::Test {
protected:
    // git in the repository, with a committer of its own and no signing.
    ProgramResult Git(std::vector<std::string> args) const {
        // -C makes git work in the repository whatever the working directory, and each -c setting
        // holds for this call only, so commits succeed without any global identity.
        args.insert(args.begin(), {"-C", repo, "-c", "user.name=Tester", "-c", "user.email=tester@example.org", "-c",
                                   "commit.gpgsign=false"});
        // git runs with the scratch directory as the place where RunProgram collects its output.
        return RunProgram("/usr/bin/git", args, program.Dir());
    }
    void WriteText(const std::string& path, const std::string& text) const {
        // The temporary stream is flushed and closed at the end of the statement, before git reads
        // the file.
        std::ofstream(path, std::ios::binary) << text;
    }

    Tr4scopeProgram program;
    const std::string repo = program.Path("repo");
};

TEST_F(TextCommand, GitDiffOfALevelsHistoryShowsTheMovedItem) {
    if (!std::filesystem::exists("/usr/bin/git")) GTEST_SKIP() << "git is not installed";
    std::filesystem::create_directory(repo);
    ASSERT_EQ(Git({"init", "-q"}).exitCode, 0);
    // The two lines of configuration the README gives.
    WriteText(repo + "/.gitattributes", "*.tr4 diff=tr4\n");
    // The single quotes keep the program's path as one word when git hands the textconv command to
    // the shell, even if the path holds spaces.
    ASSERT_EQ(Git({"config", "diff.tr4.textconv", std::string("'") + TR4SCOPE_PATH + "' --text"}).exitCode, 0);

    level_writer::Level level = compared_levels::Base();
    level_writer::WriteFile(repo + "/level.tr4", BuildLevelFile(level));
    ASSERT_EQ(Git({"add", ".gitattributes", "level.tr4"}).exitCode, 0);
    ASSERT_EQ(Git({"commit", "-q", "-m", "First release"}).exitCode, 0);
    std::vector<level_writer::Item> items;
    // The items are rebuilt exactly as in the base so that only item 2 differs between the two
    // commits.
    for (int i = 0; i < compared_levels::kItems; ++i) items.push_back(compared_levels::BaseItem(i));
    items[2].x += 300;
    items[2].z -= 400;
    level.items = level_writer::Items(items);
    level_writer::WriteFile(repo + "/level.tr4", BuildLevelFile(level));
    ASSERT_EQ(Git({"commit", "-q", "-a", "-m", "Second release"}).exitCode, 0);

    // Through the textconv setting git compares the text tr4scope prints for each commit, not the
    // level's bytes.
    const ProgramResult diff = Git({"diff", "--no-color", "HEAD~1", "HEAD", "--", "level.tr4"});
    ASSERT_EQ(diff.exitCode, 0) << diff.err;
    std::vector<std::string> changed;
    std::istringstream lines(diff.out);
    // Only removed and added lines are kept; the --- and +++ file headers are skipped, so headers
    // and context do not enter the comparison.
    for (std::string line; std::getline(lines, line);)
        if ((line[0] == '-' || line[0] == '+') && line.rfind("---", 0) != 0 && line.rfind("+++", 0) != 0)
            changed.push_back(line);
    // Item 2 moved by +300 in x and -400 in z: 2048 + 300 = 2348 and 1536 - 400 = 1136, with every
    // other field unchanged.
    EXPECT_EQ(changed,
              (std::vector<std::string>{
                  "-item: type 7 in room 0 at (2048, 0, 1536), angle 8192, light -1, parameter 0, flags 0x3e00",
                  "+item: type 7 in room 0 at (2348, 0, 1136), angle 8192, light -1, parameter 0, flags 0x3e00"}))
        << diff.out;
}

TEST_F(TextCommand, ALevelThatCannotBeReadOrWrittenExitsWith1) {
    // 300 bytes of 'x' are not a level: the run must fail with nothing on standard output and the
    // file's path on standard error.
    const std::string notes = program.WriteLevel("notes.tr4", std::vector<std::uint8_t>(300, 'x'));
    const ProgramResult unread = program.Run({"--text", notes});
    EXPECT_EQ(unread.exitCode, 1);
    EXPECT_EQ(unread.out, "");
    EXPECT_NE(unread.err.find(notes), std::string::npos) << unread.err;

    const std::string level = program.WriteLevel("level.tr4", BuildLevelFile(compared_levels::Base()));
    // Every write to /dev/full fails with no space left, so the level is read but its text cannot
    // be written.
    const ProgramResult full = program.Run({"--text", level}, RunOptions{.standardOutputPath = "/dev/full"});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.err.find("cannot write the text"), std::string::npos) << full.err;
}

}  // namespace
