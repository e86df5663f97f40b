// Whether the window system can be reached, asked before any window is
// made: the form library would otherwise end the process with a terse
// message of its own.
#pragma once

#include <string>

namespace ui {

// True when a connection to the display can be opened; `name` receives the
// display's name either way.
bool DisplayAvailable(std::string* name);

}  // namespace ui
