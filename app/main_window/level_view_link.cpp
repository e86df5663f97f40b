#include "level_view_link.h"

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

}  // namespace

void ShowLevelView() {
    if (!window) {
        window = std::make_unique<level_view::LevelViewWindow>();
        // A file dropped on it opens as one dropped on the main window.
        window->OnFilesDropped = [](const std::vector<std::string>& paths) {
            if (Form1 != nullptr && Form1->OnFilesDropped) Form1->OnFilesDropped(paths);
        };
    }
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
