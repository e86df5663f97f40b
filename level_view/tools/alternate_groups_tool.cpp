/*
 * Rebuilds the View > Alternate groups submenu whenever a level is shown, one toggle per group
 * found in it, and keeps the set of groups switched on. Each toggle goes through SwitchGroup,
 * which updates the set, the check mark and the view's switched rooms together. ModeChanged
 * applies the set again on leaving object mode.
 */
#include "alternate_groups_tool.h"

#include <FL/Fl_Menu_Item.H>

#include "level_view/alternate_groups.h"
#include "level_view/level_gl_view.h"

namespace level_view {

namespace {

constexpr const char* kSubmenu = "View/Alternate groups";

// Example: group 3 gives "View/Alternate groups/Group 3". The same path both builds the entry and
// checks it.
std::string EntryPath(std::uint8_t group) {
    return std::string(kSubmenu) + "/Group " + std::to_string(group);
}

std::vector<MenuEntry> NoGroups() {
    return {{std::string(kSubmenu) + "/(none in this level)", 0, FL_MENU_INACTIVE, 0, "", ""}};
}

}  // namespace

std::vector<MenuEntry> AlternateGroupsTool::MenuEntries() const {
    return NoGroups();
}

void AlternateGroupsTool::LevelShown() {
    // Groups from the previous level mean nothing in this one, so the set is emptied before the
    // entries are made again.
    on_.clear();
    std::vector<MenuEntry> entries;
    if (host_.Session().HasLevel()) {
        for (const std::uint8_t group : AlternateGroups(host_.Session().World(), host_.Session().Hidden()))
            entries.push_back({EntryPath(group), 0, FL_MENU_TOGGLE, group, "", ""});
    }
    host_.SetSubmenu(*this, kSubmenu, entries.empty() ? NoGroups() : entries);
}

void AlternateGroupsTool::Run(int id, bool on) {
    // Entry ids are the group numbers themselves, so only ids that fit a byte name a group.
    if (id >= 0 && id <= 255) SwitchGroup(static_cast<std::uint8_t>(id), on);
}

void AlternateGroupsTool::SwitchGroup(std::uint8_t group, bool on) {
    if (on) {
        on_.insert(group);
    } else {
        on_.erase(group);
    }
    host_.CheckMenuEntry(EntryPath(group), on);
    Apply();
}

void AlternateGroupsTool::Apply() {
    host_.View().SetSwitchedRooms(on_.empty() ? std::vector<bool>{}
                                              : SwitchedRooms(host_.Session().World(), host_.Session().Hidden(), on_));
    host_.ShownRoomsChanged();
}

void AlternateGroupsTool::ModeChanged() {
    // Back in the level, shown afresh: the groups switched again.
    if (!host_.ObjectMode() && !on_.empty()) Apply();
}

}  // namespace level_view
