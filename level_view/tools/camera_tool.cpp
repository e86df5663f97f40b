/*
 * Gives Frame level its menu entry (F) and the Home key, and lists the camera's mouse gestures and
 * flying keys for the key help; Keys() only describes those moves.
 */
#include "camera_tool.h"

#include <FL/Enumerations.H>

#include "level_view/level_gl_view.h"

namespace level_view {

std::vector<MenuEntry> CameraTool::MenuEntries() const {
    return {{"View/Frame level", 'f', 0, 0, "frame the whole level", "Home"}};
}

std::vector<KeyHelp> CameraTool::Keys() const {
    using Section = KeyHelp::Section;
    return {
        {Section::Mouse, "Left-drag", "orbit about the focus"},
        {Section::Mouse, "Middle-drag, Shift+left-drag", "pan"},
        {Section::Mouse, "Wheel", "zoom toward the pointer"},
        {Section::Mouse, "Double-click", "focus on the surface"},
        {Section::Keys, "W / S", "fly forward / back"},
        {Section::Keys, "A / D", "fly left / right"},
        {Section::Keys, "Q / E", "fly down / up"},
        {Section::Keys, "Shift", "fly faster"},
    };
}

void CameraTool::Run(int, bool) {
    host_.View().FrameLevel();
}

// Home is taken only while the view has the key. Any other key, or Home elsewhere, returns false
// so other tools can have it.
bool CameraTool::Key(int key, bool inView) {
    if (!inView || key != FL_Home) return false;
    host_.View().FrameLevel();
    return true;
}

}  // namespace level_view
