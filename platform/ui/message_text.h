// Texts fitted to a message box. The box is as wide as the text's longest
// line: a long path (or any long word) would make it wider than the screen,
// its OK button out of reach. Lines are wrapped and very long words
// shortened in the middle, so the box stays within a screen.
#pragma once

#include <string>

namespace ui {

// Lines at most kMessageColumns characters long (UTF-8 characters),
// wrapped at spaces, a longer word broken after a '/' where one is near
// the end of the piece, else at the column. A word longer than
// kLongestMessageWord keeps its start and end around "…". Short texts come
// back unchanged.
inline constexpr std::size_t kMessageColumns = 80;
inline constexpr std::size_t kLongestMessageWord = 240;
std::string FitMessageText(const std::string& text);

}  // namespace ui
