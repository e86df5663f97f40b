// A form's main menu: a tree of menu items shown in the menu bar strip.
// An item whose caption is "-" is a separator line.
#pragma once

#include <FL/Fl_Menu_Bar.H>

#include <functional>
#include <string>
#include <vector>

#include "ui/controls.h"

namespace ui {

class Form;

class MenuItem {
public:
    explicit MenuItem(std::string caption) : Caption(std::move(caption)) {}
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    std::string Caption;
    // The key that chooses the entry (FLTK's shortcut value, e.g. FL_CTRL + 'l'); 0 for none.
    int ShortCut = 0;
    std::function<void()> OnClick;

    void Add(MenuItem& child) { items_.push_back(&child); }
    const std::vector<MenuItem*>& Items() const { return items_; }
    bool IsSeparator() const { return Caption == "-"; }

private:
    std::vector<MenuItem*> items_;  // not owned
};

class MainMenu : public Fl_Menu_Bar {
public:
    MainMenu(Form& form, Font font);

    void Add(MenuItem& item) { items_.push_back(&item); }
    // Makes the bar's entries from the item tree; call once it is complete.
    void Rebuild();

    // Chooses the entry at "Top/Sub" as the user does from the open menu.
    // False when there is no such entry or the menu takes no input now.
    bool Choose(const std::string& path);

private:
    void AddEntries(const std::string& prefix, const std::vector<MenuItem*>& items);
    static void Picked(Fl_Widget* widget, void* data);

    std::vector<MenuItem*> items_;  // not owned
};

}  // namespace ui
