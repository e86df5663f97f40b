// The names of object types: the built-in ones, a user's table read line by
// line with every malformed line skipped and named, and a table too large
// refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "world/object_type_names.h"

namespace {

TEST(ObjectTypeNames, BuiltInNamesLabelTheirTypesAndLeaveOthersBare) {
    const world::ObjectTypeNames names = world::ObjectTypeNames::BuiltIn();
    const struct {
        std::int64_t type;
        const char* label;
    } cases[] = {{0, "0 LARA"},
                 {53, "53 HORSEMAN"},
                 {65, "65 HORSE"},
                 {174, "174 ELEMENT_PUZZLE"},
                 {175, "175 PUZZLE_ITEM1"},
                 {186, "186 PUZZLE_ITEM12"},
                 {187, "187"},
                 {1, "1"},
                 {-1, "-1"},
                 {65536, "65536"}};
    // Types 174 through 186 are named and 187 just past them is bare, as are 1, -1 and 65536.
    for (const auto& c : cases) EXPECT_EQ(names.Label(c.type), c.label) << c.type;
    // NameOf gives no value when a type has no name.
    EXPECT_FALSE(names.NameOf(-65536).has_value());
}

TEST(ObjectTypeNames, TableReadsEveryWellFormedLineAndOverridesTheBuiltIns) {
    // The comment line and the blank line are not entries. The CR before LF is dropped, spaces
    // around the id and name are trimmed, text after a second tab is ignored, inner spaces are
    // kept, and a last line without a newline is still read.
    const std::string text =
        "# slots of our levels\n"
        "\n"
        "0\tPLAYER\r\n"
        "  12 \t DOOR_TYPE1  \tleft door\n"
        "65535\tLAST SLOT\n"
        "7\tx";  // no newline at the end
    const base::Result<world::NameTable> table = world::ReadNameTable(text);
    ASSERT_TRUE(table.ok()) << table.error();
    EXPECT_TRUE(table->warnings.empty());
    EXPECT_EQ(table->linesSkipped, 0u);
    const std::map<std::uint32_t, std::string> expected = {
        {0, "PLAYER"}, {7, "x"}, {12, "DOOR_TYPE1"}, {65535, "LAST SLOT"}};
    EXPECT_EQ(table->names.All(), expected);

    // Table entries replace built-ins with the same id (0 becomes PLAYER), while ids the table
    // does not name keep their built-in names (53).
    const world::ObjectTypeNames names = world::WithBuiltInNames(table->names);
    EXPECT_EQ(names.Label(0), "0 PLAYER");
    EXPECT_EQ(names.Label(53), "53 HORSEMAN");
    EXPECT_EQ(names.Label(12), "12 DOOR_TYPE1");
}

TEST(ObjectTypeNames, MalformedLinesAreSkippedWithAWarningNamingTheirLine) {
    const std::string text =
        "1\tGOOD\n"                        // 1
        "2 SPACES_NOT_TAB\n"               // 2
        "\tNO_ID\n"                        // 3
        "x3\tLETTERS\n"                    // 4
        "-4\tNEGATIVE\n"                   // 5
        "65536\tTOO_FAR\n"                 // 6
        "99999999999999999999999\tHUGE\n"  // 7
        "8\t  \n"                          // 8
        "9\t" +
        std::string(65, 'N') + "\n" +  // 9
        "10\tCAF\xC3\x89\n"            // 10
        "11\tBELL\x07\n"               // 11
        "12\t" +
        std::string(300, 'L') + "\n" +  // 12
        "1\tAGAIN\n"                    // 13
        "13\t" +
        std::string(64, 'M') + "\n";  // 14
    const base::Result<world::NameTable> table = world::ReadNameTable(text);
    ASSERT_TRUE(table.ok()) << table.error();
    const std::vector<std::string> warnings = {
        "line 2: no tab between the id and the name; skipped",
        "line 3: no id before the tab; skipped",
        "line 4: the id is not a whole number; skipped",
        "line 5: the id is not a whole number; skipped",
        "line 6: the id is past 65535; skipped",
        "line 7: the id is past 65535; skipped",
        "line 8: no name after the tab; skipped",
        "line 9: the name is longer than 64 bytes; skipped",
        "line 10: the name holds a byte that is not printable ASCII; skipped",
        "line 11: the name holds a byte that is not printable ASCII; skipped",
        "line 12: longer than 256 bytes; skipped",
        "line 13: id 1 is named on line 1; skipped",
    };
    // One warning per skipped line, in line order. The first line naming an id wins, and later
    // ones are skipped.
    EXPECT_EQ(table->warnings, warnings);
    EXPECT_EQ(table->linesSkipped, warnings.size());
    const std::map<std::uint32_t, std::string> expected = {{1, "GOOD"}, {13, std::string(64, 'M')}};
    EXPECT_EQ(table->names.All(), expected);
}

TEST(ObjectTypeNames, WarningsAreBoundedButEverySkippedLineCounted) {
    std::string text;
    for (int n = 0; n < 1000; ++n) text += "bad line\n";
    const base::Result<world::NameTable> table = world::ReadNameTable(text);
    ASSERT_TRUE(table.ok());
    EXPECT_EQ(table->warnings.size(), world::kMostNameTableWarnings);
    EXPECT_EQ(table->warnings.back(), "line 100: no tab between the id and the name; skipped");
    EXPECT_EQ(table->linesSkipped, 1000u);
    EXPECT_EQ(table->names.Count(), 0u);
}

TEST(ObjectTypeNames, TableLargerThanTheBoundIsRefusedWholeFromTextAndFile) {
    std::string text = "1\tONE\n";
    // Padding with newlines brings the text to exactly the bound, which is still accepted. One
    // byte more is refused whole, not read up to the limit.
    text.resize(world::kMostNameTableBytes, '\n');
    EXPECT_TRUE(world::ReadNameTable(text).ok());
    text += '\n';
    const base::Result<world::NameTable> refused = world::ReadNameTable(text);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "the file holds more than 1 MiB; a table of object names is read up to that");

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tr4scope-names-" + std::to_string(::getpid()) + ".tsv");
    // Binary mode writes the bytes unchanged, so the file's size matches the text's.
    std::ofstream(path, std::ios::binary) << text;
    const base::Result<world::NameTable> fromFile = world::LoadNameTableFile(path.string());
    // The file is removed before the assertions, so it does not linger if one fails. The same path
    // then serves to test a missing file.
    std::filesystem::remove(path);
    ASSERT_FALSE(fromFile.ok());
    EXPECT_EQ(fromFile.error(), refused.error());

    const base::Result<world::NameTable> missing = world::LoadNameTableFile(path.string());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "No such file or directory");
}

}  // namespace
