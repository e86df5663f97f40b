// View > Sounds...: the level's sound samples, to hear (sound_window.h),
// brought up to date on each level shown while the window is open.
#pragma once

#include <memory>

#include "level_view/level_tool.h"
#include "level_view/sound_window.h"

namespace level_view {

class SoundsTool : public LevelTool {
public:
    using LevelTool::LevelTool;
    ~SoundsTool() override;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    void LevelShown() override;
    void WindowHidden() override;

    void ShowSounds();
    SoundWindow* Sounds() { return window_.get(); }

private:
    std::unique_ptr<SoundWindow> window_;
};

}  // namespace level_view
