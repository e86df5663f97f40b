#include "level_view_link.h"

#include <memory>

#include "level_view/level_view_window.h"
#include "main_unit.h"

namespace {

std::unique_ptr<LevelViewWindow> window;
std::string openedPath;  // empty until a level is opened

}  // namespace

void ShowLevelView() {
    if (!window) window = std::make_unique<LevelViewWindow>();
    window->ShowLevel(currentLevel, levelMeshes.get(), openedPath);
}

void LevelViewFollowsOpenedLevel(const std::string& path) {
    openedPath = path;
    if (window) window->FollowLevel(currentLevel, levelMeshes.get(), openedPath);
}

void CloseLevelView() {
    window.reset();
    openedPath.clear();
}

LevelViewWindow* LevelView() {
    return window.get();
}
