/*
 * File > Close hides the host's window on Ctrl+W; nothing is asked first.
 */
#include "close_tool.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Window.H>

namespace level_view {

std::vector<MenuEntry> CloseTool::MenuEntries() const {
    return {{"File/Close", FL_CTRL + 'w', 0, 0, "close the window", ""}};
}

void CloseTool::Run(int, bool) {
    host_.Window().hide();
}

}  // namespace level_view
