/*
 * Flattens a tree of MenuItem objects into FLTK's path-based menu. Rebuild clears the bar, and
 * AddEntries adds each item under its parent's escaped path, recursing into children. Leaf entries
 * carry their MenuItem as callback data so Picked can run its OnClick. A separator adds no entry
 * of its own but sets a divider on the entry before it.
 */
#include "ui/main_menu.h"

#include "ui/exception_report.h"
#include "ui/form.h"

namespace ui {
namespace {

// FLTK reads '/' as a path step, '&' as a shortcut mark, '_' as a divider
// mark and '\' as escape.
std::string EscapedCaption(const std::string& caption) {
    std::string escaped;
    for (char c : caption) {
        if (c == '/' || c == '\\' || c == '&' || c == '_') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

MainMenu::MainMenu(Form& form, Font font) : Fl_Menu_Bar(0, 0, form.w(), Form::MenuBarHeight) {
    form.add(*this);
    position(0, 0);
    textfont(font.face);
    textsize(font.height);
}

void MainMenu::Rebuild() {
    clear();
    AddEntries("", items_);
}

void MainMenu::AddEntries(const std::string& prefix, const std::vector<MenuItem*>& items) {
    int previous = -1;
    for (MenuItem* item : items) {
        if (item->IsSeparator()) {
            // A separator that comes first in its list, before any entry, is dropped.
            if (previous >= 0) mode(previous, mode(previous) | FL_MENU_DIVIDER);
            continue;
        }
        const std::string path = prefix + EscapedCaption(item->Caption);
        const int flags = item->Items().empty() ? 0 : FL_SUBMENU;
        // add returns the new entry's index, which a following separator needs to set the divider.
        previous = add(path.c_str(), item->ShortCut, item->Items().empty() ? Picked : nullptr, item, flags);
        if (!item->Items().empty()) AddEntries(path + "/", item->Items());
    }
}

bool MainMenu::Choose(const std::string& path) {
    const Fl_Menu_Item* entry = find_item(path.c_str());
    if (entry == nullptr || !active_r() || !entry->active() || entry->submenu()) return false;
    picked(entry);
    return true;
}

void MainMenu::Picked(Fl_Widget*, void* data) {
    MenuItem* item = static_cast<MenuItem*>(data);
    if (item->OnClick) RunGuarded(item->OnClick);
}

}  // namespace ui
