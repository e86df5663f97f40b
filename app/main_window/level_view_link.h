// The main window's level view: View > Level opens it on the level Open
// Source loaded last, each later Open Source replaces what it shows, a
// file dropped on it opens as one dropped on the main window, and it
// closes with the main window. The window itself lives in level_view/.
#pragma once

class Fl_Window;

namespace level_view {
class LevelViewWindow;
}

// View > Level: shows the window (or raises it) on the level loaded.
void ShowLevelView();
// The same, placed beside `mainWindow` where the screen has room (over
// part of it where it has not) and in front of it.
void ShowLevelViewBeside(const Fl_Window& mainWindow);
// After Open Source has loaded a level (shownDocument): an open window follows.
void LevelViewFollowsOpenedLevel();
// Closes and destroys the window, its GL objects first.
void CloseLevelView();
// The window, null when it was never opened or has been closed with the
// main window.
level_view::LevelViewWindow* LevelView();
