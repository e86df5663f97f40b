// The paths taken from the text of a drop: URI lists and plain paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/dropped_files.h"

namespace {

TEST(DroppedFilesTest, DecodesUriListsAndKeepsPlainPaths) {
    using Paths = std::vector<std::string>;
    const struct {
        std::string text;
        Paths paths;
    } cases[] = {
        {"file:///home/ana/levels/city.tr4\r\n", {"/home/ana/levels/city.tr4"}},
        {"file:///tmp/my%20level%2B1.tr4", {"/tmp/my level+1.tr4"}},
        {"file:///tmp/caf%C3%A9.tr4", {"/tmp/caf\xC3\xA9.tr4"}},
        {"FILE://LocalHost/tmp/a.tr4", {"/tmp/a.tr4"}},
        {"file:/tmp/b.tr4", {"/tmp/b.tr4"}},
        {"# a comment\r\nfile:///a.tr4\r\nfile:///b%2etr4\r\n", {"/a.tr4", "/b.tr4"}},
        // A '%' that starts no escape, and an escape of NUL, stay as they are.
        {"file:///tmp/100%.tr4", {"/tmp/100%.tr4"}},
        {"file:///tmp/x%2", {"/tmp/x%2"}},
        {"file:///tmp/x%zz", {"/tmp/x%zz"}},
        {"file:///tmp/x%00y", {"/tmp/x%00y"}},
        // Plain paths are not decoded.
        {"/home/ana/100%20.tr4\n/tmp/two.tr4\n", {"/home/ana/100%20.tr4", "/tmp/two.tr4"}},
        {"/tmp/with nul.tr4\n", {"/tmp/with nul.tr4"}},
        // Not a file on this host: kept whole, so opening it names it.
        {"file://server/share/c.tr4", {"file://server/share/c.tr4"}},
        {"https://example.org/d.tr4", {"https://example.org/d.tr4"}},
        {"", {}},
        {"\r\n\n# only a comment\n", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::DroppedFilePaths(c.text), c.paths) << c.text;
    }
}

TEST(DroppedFilesTest, ATrailingNulFromTheSourceIsNotPartOfThePath) {
    const std::string text("file:///tmp/a.tr4\0", 18);
    EXPECT_EQ(ui::DroppedFilePaths(text), std::vector<std::string>{"/tmp/a.tr4"});
}

}  // namespace
