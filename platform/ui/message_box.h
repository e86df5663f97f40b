// A modal message box with a text, a caption and a single OK button.
#pragma once

#include <string>

class Fl_Window;

namespace ui {

// Shows the box and returns when the user has closed it. While it is up,
// the owner window (if any) takes no input, so nothing behind the box can
// be clicked or chosen from its menu. Long lines are wrapped and very long
// words shortened (message_text.h), so the box fits on the screen.
void ShowMessageBox(const std::string& text, const std::string& caption, Fl_Window* owner);

// The window message boxes are owned by when no owner is given; the
// application sets its main form here when it creates it.
void SetDefaultMessageBoxOwner(Fl_Window* owner);
Fl_Window* DefaultMessageBoxOwner();

}  // namespace ui
