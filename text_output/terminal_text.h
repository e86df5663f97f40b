// Text for a terminal. A file name may hold any bytes, escape sequences
// among them, which a terminal would obey (clear the screen, change the
// title, hide the rest of the line): they are shown as \xHH instead.
#pragma once

#include <string>

namespace text_output {

// Control characters (below 0x20, 0x7F and U+0080 to U+009F) and bytes that
// are not valid UTF-8 become \xHH, one escape per byte; the rest is kept.
std::string TerminalText(const std::string& text);

}  // namespace text_output
