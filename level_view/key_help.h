// The level view's keys and mouse gestures, as the help panel (H) lists
// them.
#pragma once

namespace level_view {

inline constexpr const char* kLevelViewKeys =
    "Mouse\n"
    "  Left-drag: orbit about the focus\n"
    "  Middle-drag, Shift+left-drag: pan\n"
    "  Wheel: zoom toward the pointer\n"
    "  Click: select what is under the pointer\n"
    "  Double-click: focus on the surface\n"
    "\n"
    "Keys\n"
    "  W / S: fly forward / back\n"
    "  A / D: fly left / right\n"
    "  Q / E: fly down / up\n"
    "  Shift: fly faster\n"
    "  Esc: clear the selection\n"
    "  I: details of the selection\n"
    "  L: lists of rooms, items, statics\n"
    "  M: measure between two clicks\n"
    "  G: square tool: a click explains a square\n"
    "  T: squares marked by their floor data\n"
    "  R: the room map\n"
    "  O: only this room; + / -: rooms further\n"
    "  F, Home: frame the whole level\n"
    "  Tab: list the objects, show one alone\n"
    "  1: rooms\n"
    "  2: static meshes\n"
    "  3: items\n"
    "  4: alternate rooms\n"
    "  5: textures\n"
    "  6: wireframe\n"
    "  7: animate items and textures\n"
    "  8: smooth magnification\n"
    "  H: show or hide these keys\n"
    "  F12: save the view as a picture\n"
    "  Ctrl+W: close the window";

}  // namespace level_view
