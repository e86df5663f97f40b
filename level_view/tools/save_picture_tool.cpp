/*
 * Saves the view's last drawn frame as a picture when the F12 entry runs. SavePicture reads the
 * frame's pixels from the view and refuses when no level is loaded or the frame does not match the
 * view's size. Otherwise it hands them to SaveScreenshot and puts the saved path or the error on
 * the status line.
 */
#include "save_picture_tool.h"

#include <FL/Enumerations.H>

#include "level_view/level_gl_view.h"
#include "level_view/screenshot.h"
#include "text_output/terminal_text.h"

namespace level_view {

std::vector<MenuEntry> SavePictureTool::MenuEntries() const {
    return {{"View/Save picture", FL_F + 12, 0, 0, "save the view as a picture", ""}};
}

void SavePictureTool::Run(int, bool) {
    SavePicture();
}

void SavePictureTool::SavePicture() {
    LevelGlView& view = host_.View();
    const std::vector<std::uint32_t> pixels = view.FramePixels();
    const int width = view.w(), height = view.h();
    std::string savedAs, error, notice;
    if (!host_.Session().HasLevel() || pixels.empty()) {
        notice = "Nothing to save: no level is drawn.";
    } else if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        notice = "Nothing to save: the view has not been drawn at its size yet.";
    } else if (SaveScreenshot(host_.Session().Path(), width, height, pixels, &savedAs, &error)) {
        notice = "Saved the view as " + text_output::TerminalText(savedAs);
    } else {
        notice = "Cannot save the view: " + text_output::TerminalText(error);
    }
    host_.ShowNotice(notice);
}

}  // namespace level_view
