// View > Keys (H): the keys and gestures of every tool (key_help.h) in a
// panel at the right edge of the window.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Scroll.H>

#include "level_view/level_tool.h"

namespace level_view {

class KeyHelpTool : public LevelTool {
public:
    explicit KeyHelpTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    std::vector<Panel> Panels() override;

    void ShowKeys(bool shown);
    bool KeysShown() const { return panel_->visible() != 0; }
    // The box the text is drawn in, inside the scrolled panel.
    const Fl_Box& TextBox() const { return *keys_; }
    // The text shown.
    const std::string& Text() const { return text_; }

private:
    Fl_Scroll* panel_;
    Fl_Box* keys_;
    std::string text_;
    int width_;  // the text's and the scroll bar's, once made
};

}  // namespace level_view
