/*
 * Opens a test connection to the default X display and closes it at once.
 */
#include "ui/display.h"

#include <X11/Xlib.h>

namespace ui {

bool DisplayAvailable(std::string* name) {
    if (name != nullptr) *name = XDisplayName(nullptr);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XCloseDisplay(display);
    return true;
}

}  // namespace ui
