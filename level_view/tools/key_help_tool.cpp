#include "key_help_tool.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include "level_view/key_help.h"
#include "level_view/text_width.h"

namespace level_view {

namespace {

constexpr int kKeysWidth = 250;  // until the text is made
constexpr Fl_Fontsize kKeysSize = 13;
// A left-aligned label is drawn 3 pixels in from each side; a few more
// keep the text off the view.
constexpr int kKeysMargin = 2 * 3 + 6;

}  // namespace

KeyHelpTool::KeyHelpTool(ToolHost& host) : LevelTool(host), width_(kKeysWidth) {
    // Taller than the window, the help scrolls; it is never cut off.
    panel_ = new Fl_Scroll(0, 0, kKeysWidth, 100);
    panel_->type(Fl_Scroll::VERTICAL);
    panel_->box(FL_FLAT_BOX);
    keys_ = new Fl_Box(0, 0, kKeysWidth, 100);
    keys_->box(FL_FLAT_BOX);
    keys_->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
    keys_->labelsize(kKeysSize);
    panel_->end();
    panel_->hide();
}

std::vector<MenuEntry> KeyHelpTool::MenuEntries() const {
    return {{"View/Keys", 'h', FL_MENU_TOGGLE | FL_MENU_DIVIDER, 0, "show or hide these keys", ""}};
}

std::vector<Panel> KeyHelpTool::Panels() {
    return {{panel_, Dock::RightEdge, width_}};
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
        keys_->size(TextWidth(text_, keys_->labelfont(), kKeysSize) + kKeysMargin,
                    TextHeight(text_, keys_->labelfont(), kKeysSize) + kKeysMargin);
        width_ = keys_->w() + Fl::scrollbar_size();
    }
    host_.CheckMenuEntry("View/Keys", shown);
    if (shown) {
        panel_->show();
    } else {
        panel_->hide();
    }
    host_.PanelsChanged();
}

}  // namespace level_view
