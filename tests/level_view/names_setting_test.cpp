// Where the level view remembers the table of object names: under
// XDG_CONFIG_HOME (an absolute one), else HOME's .config; written only when
// asked, and read back as the one path written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "level_view/names_setting.h"

namespace {

class NamesSetting : public testing::Test {
protected:
    void SetUp() override {
        // The folder is named per process, so concurrent runs do not share settings.
        folder = std::filesystem::temp_directory_path() / ("tr4scope-names-setting-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "home");
        setenv("HOME", (folder / "home").c_str(), 1);
        // XDG_CONFIG_HOME names a folder that is never created. Only a write can make it exist,
        // which the test checks.
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    }
    // Removes everything the test wrote, including both environment folders.
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(NamesSetting, IsWrittenOnlyWhenAskedAndReadsBackThePath) {
    const std::filesystem::path file = folder / "config" / "tr4scope" / "object-names";
    EXPECT_EQ(level_view::NamesSettingFile(), file.string());
    EXPECT_FALSE(level_view::RememberedNamesTable().has_value());
    EXPECT_FALSE(std::filesystem::exists(folder / "config")) << "nothing is written by asking";

    std::string error;
    ASSERT_TRUE(level_view::RememberNamesTable("/levels/my names.tsv", &error)) << error;
    EXPECT_EQ(level_view::RememberedNamesTable(), "/levels/my names.tsv");
    ASSERT_TRUE(level_view::RememberNamesTable("/levels/other.tsv", &error)) << error;
    EXPECT_EQ(level_view::RememberedNamesTable(), "/levels/other.tsv");
    // A value containing a newline is refused, and the previously remembered path is kept.
    EXPECT_FALSE(level_view::RememberNamesTable("two\nlines", &error));
    EXPECT_EQ(level_view::RememberedNamesTable(), "/levels/other.tsv");
}

TEST_F(NamesSetting, ARelativeConfigHomeFallsBackToHomeAndDamagedSettingsReadAsNone) {
    // A relative XDG_CONFIG_HOME is ignored, and the file moves under HOME/.config.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    const std::filesystem::path file = folder / "home" / ".config" / "tr4scope" / "object-names";
    EXPECT_EQ(level_view::NamesSettingFile(), file.string());
    std::filesystem::create_directories(file.parent_path());
    for (const std::string& damaged :
         {std::string(), std::string("a\nb\n"), std::string(5000, 'x'), std::string("a\0b", 3)}) {
        // Binary truncating writes keep the embedded NUL and replace the previous contents on each
        // pass.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        EXPECT_FALSE(level_view::RememberedNamesTable().has_value()) << damaged.size();
    }
}

}  // namespace
