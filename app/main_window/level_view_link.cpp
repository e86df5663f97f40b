#include "level_view_link.h"

#include <memory>
#include <string>
#include <vector>

#include "level_view/level_view_window.h"
#include "main_form.h"
#include "main_unit.h"

namespace {

std::unique_ptr<LevelViewWindow> window;
std::string openedPath;  // empty until a level is opened

}  // namespace

void ShowLevelView() {
    if (!window) {
        window = std::make_unique<LevelViewWindow>();
        // A file dropped on it opens as one dropped on the main window.
        window->OnFilesDropped = [](const std::vector<std::string>& paths) {
            if (Form1 != nullptr && Form1->OnFilesDropped) Form1->OnFilesDropped(paths);
        };
    }
    window->ShowLevel(PrepareLevel(currentLevel), openedPath);
}

void LevelViewFollowsOpenedLevel(const std::string& path) {
    openedPath = path;
    if (window && window->Following()) window->ShowLevel(PrepareLevel(currentLevel), openedPath);
}

void CloseLevelView() {
    window.reset();
    openedPath.clear();
}

LevelViewWindow* LevelView() {
    return window.get();
}
