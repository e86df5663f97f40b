/*
 * Puts on the clipboard a command line built from the level's path, the camera and the view's size
 * in pixels, then says so in a notice.
 */
#include "copy_view_tool.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>

#include "level_view/level_gl_view.h"
#include "level_view/view_as_command.h"

namespace level_view {

std::vector<MenuEntry> CopyViewTool::MenuEntries() const {
    return {{"View/Copy view as command", FL_CTRL + FL_SHIFT + 'c', 0, 0, "copy view as command", ""}};
}

void CopyViewTool::Run(int, bool) {
    CopyViewAsCommand();
}

std::string CopyViewTool::CopyViewAsCommand() {
    // Nothing is copied with no level, or in object mode, where the view does not show the level.
    // The empty return tells callers nothing was copied.
    if (!host_.Session().HasLevel() || host_.ObjectMode()) {
        host_.ShowNotice(host_.ObjectMode()
                             ? "Copy view as command copies the level's view: press Tab to see the level."
                             : "Nothing to copy: no level is shown.");
        return {};
    }
    const LevelGlView& view = host_.View();
    const std::string command = ViewAsCommand(host_.Session().Path(), view.Camera(), view.w(), view.h());
    // The last argument 1 sends the text to the clipboard rather than the selection buffer.
    Fl::copy(command.c_str(), static_cast<int>(command.size()), 1);
    host_.ShowNotice("Copied the view as a command");
    return command;
}

}  // namespace level_view
