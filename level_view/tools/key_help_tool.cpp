#include "key_help_tool.h"

#include <FL/Fl_Menu_Item.H>

#include "level_view/key_help.h"

namespace level_view {

namespace {

constexpr int kKeysWidth = 250;

}  // namespace

KeyHelpTool::KeyHelpTool(ToolHost& host) : LevelTool(host) {
    keys_ = new Fl_Box(0, 0, kKeysWidth, 100);
    keys_->box(FL_FLAT_BOX);
    keys_->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
    keys_->labelsize(13);
    keys_->hide();
}

std::vector<MenuEntry> KeyHelpTool::MenuEntries() const {
    return {{"View/Keys", 'h', FL_MENU_TOGGLE | FL_MENU_DIVIDER, 0, "show or hide these keys", ""}};
}

std::vector<Panel> KeyHelpTool::Panels() {
    return {{keys_, Dock::RightEdge, kKeysWidth}};
}

void KeyHelpTool::Run(int, bool on) {
    ShowKeys(on);
}

void KeyHelpTool::ShowKeys(bool shown) {
    if (text_.empty()) {
        // Every tool of the table is made by now.
        std::vector<const LevelTool*> tools;
        for (const LevelTool* tool : host_.Tools()) tools.push_back(tool);
        text_ = KeyHelpText(tools);
        keys_->label(text_.c_str());
    }
    host_.CheckMenuEntry("View/Keys", shown);
    if (shown) {
        keys_->show();
    } else {
        keys_->hide();
    }
    host_.PanelsChanged();
}

}  // namespace level_view
