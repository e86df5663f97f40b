/*
 * KeyHelpText walks the tools in the order given and sorts each tool's KeyHelp lines into a mouse
 * part or a keys part by their section. It then adds to the keys part each menu entry that has
 * both help text and a shortcut. KeyName spells out that shortcut, followed by any further keys
 * the entry names.
 */
#include "key_help.h"

#include <FL/Enumerations.H>

#include <cctype>

namespace level_view {

std::string KeyName(int shortcut) {
    std::string name;
    if (shortcut & FL_CTRL) name += "Ctrl+";
    if (shortcut & FL_SHIFT) name += "Shift+";
    if (shortcut & FL_ALT) name += "Alt+";
    const int key = shortcut & FL_KEY_MASK;
    // FL_F itself is left out, so FL_F + 12 gives "F12".
    if (key > FL_F && key <= FL_F_Last) return name + "F" + std::to_string(key - FL_F);
    // Printable ASCII is shown upper case, so Ctrl with 'e' reads "Ctrl+E"; any other key becomes
    // "?".
    if (key < 128 && std::isprint(key)) return name + static_cast<char>(std::toupper(key));
    return name + "?";
}

std::string KeyHelpText(const std::vector<const LevelTool*>& tools) {
    std::string mouse, keys;
    for (const LevelTool* tool : tools) {
        for (const KeyHelp& line : tool->Keys())
            (line.section == KeyHelp::Section::Mouse ? mouse : keys) += "  " + line.keys + ": " + line.does + "\n";
        for (const MenuEntry& entry : tool->MenuEntries()) {
            if (entry.help.empty() || entry.shortcut == 0) continue;
            const std::string named = KeyName(entry.shortcut) + (entry.moreKeys.empty() ? "" : ", " + entry.moreKeys);
            keys += "  " + named + ": " + entry.help + "\n";
        }
    }
    std::string text = "Mouse\n" + mouse + "\nKeys\n" + keys;
    // The text always ends in a newline, even when both parts are empty ("Keys\n"), so dropping
    // the last character is safe.
    text.pop_back();
    return text;
}

}  // namespace level_view
