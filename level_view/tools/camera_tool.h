// The camera's keys and gestures (the view moves it itself: view_input.cpp)
// and View > Frame level (F, Home): the whole level in view, or the rooms
// in focus, keeping the turn.
#pragma once

#include "level_view/level_tool.h"

namespace level_view {

class CameraTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    std::vector<KeyHelp> Keys() const override;
    void Run(int id, bool on) override;
    bool Key(int key, bool inView) override;
};

}  // namespace level_view
