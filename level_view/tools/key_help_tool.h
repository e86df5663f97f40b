// View > Keys (H): the keys and gestures of every tool (key_help.h) in a
// panel at the right edge of the window.
#pragma once

#include <FL/Fl_Box.H>

#include "level_view/level_tool.h"

namespace level_view {

class KeyHelpTool : public LevelTool {
public:
    explicit KeyHelpTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    std::vector<Panel> Panels() override;

    void ShowKeys(bool shown);
    bool KeysShown() const { return keys_->visible() != 0; }
    // The text shown.
    const std::string& Text() const { return text_; }

private:
    Fl_Box* keys_;
    std::string text_;
};

}  // namespace level_view
