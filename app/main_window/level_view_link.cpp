#include "level_view_link.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "level_view/level_view_window.h"
#include "main_form.h"
#include "main_unit.h"

namespace {

std::unique_ptr<level_view::LevelViewWindow> window;

// Shows the document Open Source read last (an empty one before any): the
// window holds it, whatever is opened meanwhile, until it is given the next.
void ShowShownLevel() {
    window->ShowLevel(shownDocument ? shownDocument
                                    : std::make_shared<const document::LevelDocument>(document::ReadLevel{}));
}

void MakeWindow() {
    if (!window) {
        window = std::make_unique<level_view::LevelViewWindow>();
        // A file dropped on it opens as one dropped on the main window.
        window->OnFilesDropped = [](const std::vector<std::string>& paths) {
            if (Form1 != nullptr && Form1->OnFilesDropped) Form1->OnFilesDropped(paths);
        };
    }
}

}  // namespace

void ShowLevelView() {
    MakeWindow();
    ShowShownLevel();
}

void ShowLevelViewBeside(const Fl_Window& mainWindow) {
    MakeWindow();
    int areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    Fl::screen_work_area(areaX, areaY, areaW, areaH, mainWindow.x(), mainWindow.y());
    // To the main window's right; else as far right as the screen allows.
    const int right = areaX + areaW - window->w();
    const int x = std::max(areaX, std::min(mainWindow.x() + mainWindow.w(), right));
    const int y = std::max(areaY, std::min(mainWindow.y(), areaY + areaH - window->h()));
    window->position(x, y);
    ShowShownLevel();
}

void LevelViewFollowsOpenedLevel() {
    if (window && window->Following()) ShowShownLevel();
}

void CloseLevelView() {
    window.reset();
}

level_view::LevelViewWindow* LevelView() {
    return window.get();
}
