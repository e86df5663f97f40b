// Texts fitted to a message box: no line wider than the box may be, long
// paths wrapped or, when very long, shortened in the middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/message_text.h"

namespace {

// Splits at every '\n' and always returns at least one line; "a\n" gives "a" and "".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t Characters(const std::string& line) {
    std::size_t count = 0;
    // Counts each byte that is not of the form 10xxxxxx, so the two-byte "é" counts once.
    for (unsigned char c : line) count += (c & 0xC0) != 0x80;
    return count;
}

// Appends "/folder0", "/folder1" and so on until the path reaches the length, cuts it to length -
// 4 and adds ".tr4". For length 12: "/folder0/folder1" is cut to "/folder0", giving
// "/folder0.tr4".
std::string Path(std::size_t length) {
    std::string path;
    for (int folder = 0; path.size() < length; ++folder) path += "/folder" + std::to_string(folder);
    return path.substr(0, length - 4) + ".tr4";
}

TEST(FitMessageText, ShortTextsStayAsTheyAre) {
    for (const std::string text :
         {"Se renderiza con 32 bits", "'-' is not a valid floating point value",
          "\"/home/me/levels/karnak.tr4\" is damaged; what could be read is listed.\n\nA\nB"}) {
        // Line breaks already in the text are kept as they are.
        EXPECT_EQ(ui::FitMessageText(text), text);
    }
}

TEST(FitMessageText, LongLinesAndPathsAreWrappedWithinTheColumns) {
    const std::string path = Path(200);
    const std::string text = "\"" + path +
                             "\" is damaged; what could be read is listed and can be viewed.\n\nLevel "
                             "data ends inside the rooms: the rooms from room 3 on are missing.";
    const std::string fitted = ui::FitMessageText(text);
    std::string joined;
    for (const std::string& line : Lines(fitted)) {
        EXPECT_LE(Characters(line), ui::kMessageColumns) << line;
        joined += line;
    }
    // Joining the lines without separators rebuilds the whole quoted path, so wrapping only
    // inserted line breaks.
    EXPECT_NE(joined.find("\"" + path + "\""), std::string::npos) << "a wrapped path loses nothing";
    EXPECT_NE(fitted.find("\n\nLevel data ends"), std::string::npos) << "the text's own lines stay";
}

TEST(FitMessageText, AVeryLongPathKeepsItsStartAndEndAroundAnEllipsis) {
    const std::string path = Path(1000);
    const std::string fitted = ui::FitMessageText("Cannot open \"" + path + "\": No such file or directory.");
    const std::vector<std::string> lines = Lines(fitted);
    // At most five lines: a 1000-character path is shortened instead of wrapped across many lines.
    EXPECT_LE(lines.size(), 5u);
    for (const std::string& line : lines) EXPECT_LE(Characters(line), ui::kMessageColumns) << line;
    std::string joined;
    for (const std::string& line : lines) joined += line;
    EXPECT_NE(joined.find("\"" + path.substr(0, 40)), std::string::npos) << joined;
    EXPECT_NE(joined.find(path.substr(path.size() - 40) + "\":"), std::string::npos) << joined;
    // The ellipsis that marks the shortened middle.
    EXPECT_NE(joined.find("\xE2\x80\xA6"), std::string::npos);
}

TEST(FitMessageText, CharactersAreNeverCutInTwo) {
    std::string word;
    for (int i = 0; i < 150; ++i) word += "\xC3\xA9";  // é
    for (const std::string& line : Lines(ui::FitMessageText(word))) {
        EXPECT_LE(Characters(line), ui::kMessageColumns);
        // Every character takes two bytes, so an odd byte count would mean a character was split.
        EXPECT_EQ(line.size() % 2, 0u) << "a two-byte character was split";
    }
}

}  // namespace
