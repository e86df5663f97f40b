/*
 * Opens levels from a file dialog or from the recent list. The file is read in full while the
 * pointer shows waiting, then each tool may refuse to let the shown level go, and only then does
 * the host replace it. The recent list is loaded at construction, saved and relisted whenever a
 * level is shown. Menu ids from 0 up pick a recent entry, and kOpen picks the dialog.
 */
#include "open_level_tool.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Menu_Item.H>

#include <filesystem>
#include <system_error>
#include <utility>

#include "level_view/level_opener.h"
#include "level_view/recent_levels.h"
#include "text_output/terminal_text.h"
#include "ui/open_dialog.h"

namespace level_view {

namespace {

constexpr int kOpen = -1;  // the recent levels are 0 up
constexpr const char* kRecentMenu = "File/Recent levels";

// A path as a menu entry's label: its bytes shown as text, and the
// characters the menu reads as structure ('/', '\\', '&') taken literally.
std::string MenuLabel(const std::string& path) {
    std::string label;
    for (const char c : text_output::TerminalText(path)) {
        if (c == '/' || c == '\\') label += '\\';
        if (c == '&') label += '&';
        label += c;
    }
    return label;
}

}  // namespace

OpenLevelTool::OpenLevelTool(ToolHost& host) : LevelTool(host), recent_(LoadRecentLevels()) {}

std::vector<MenuEntry> OpenLevelTool::MenuEntries() const {
    std::vector<MenuEntry> entries = {
        {"File/Open...", FL_CTRL + 'o', 0, kOpen, "open another level in this window", ""}};
    // An empty list still shows the submenu, with an inactive placeholder entry.
    if (recent_.empty()) entries.push_back({std::string(kRecentMenu) + "/(none yet)", 0, FL_MENU_INACTIVE, 0, "", ""});
    for (std::size_t i = 0; i < recent_.size(); ++i)
        entries.push_back({std::string(kRecentMenu) + "/" + MenuLabel(recent_[i]), 0, 0, static_cast<int>(i), "", ""});
    return entries;
}

void OpenLevelTool::Run(int id, bool) {
    // Ids from 0 up index recent_ in the order MenuEntries lists it.
    if (id >= 0) {
        OpenRecent(static_cast<std::size_t>(id));
        return;
    }
    ui::OpenDialog dialog;
    dialog.Title = "Open a level";
    dialog.Filter = "Levels (*.tr4)|*.tr4|All files|*";
    if (dialog.Execute()) OpenLevel(dialog.FileName());
}

bool OpenLevelTool::OpenLevel(const std::string& path) {
    // The lambda scopes the WaitPointer to the read alone.
    OpenedLevel opened = [&] {
        const WaitPointer waiting(host_.Window());
        return OpenLevelFile(path);
    }();
    if (!opened) {
        host_.ShowNotice("Cannot open " + ShownFileName(path) + ". " + opened.error());
        return false;
    }
    // Read first: a file that is no level costs nothing of the work on the
    // level shown.
    for (LevelTool* tool : host_.Tools()) {
        // The first tool that refuses ends the loop, and the level is not replaced.
        if (!tool->LetLevelGo()) {
            host_.ShowNotice(ShownFileName(path) + " was not opened: the level shown stays.");
            return false;
        }
    }
    host_.ReplaceLevel(std::move(*opened));
    return true;
}

bool OpenLevelTool::OpenRecent(std::size_t index) {
    if (index >= recent_.size()) return false;
    const std::string path = recent_[index];
    std::error_code failure;
    // Only a definite absence takes the path off the list. An error while checking sets failure
    // and falls through to OpenLevel, which reports for itself.
    if (!std::filesystem::exists(path, failure) && !failure) {
        host_.ShowNotice(ShownFileName(path) + " is no longer there (" + text_output::TerminalText(path) +
                         "): taken off the recent levels.");
        KeepRecent(WithoutRecentLevel(recent_, path));
        return false;
    }
    return OpenLevel(path);
}

void OpenLevelTool::LevelShown() {
    LevelSession& session = host_.Session();
    if (!session.HasLevel()) return;
    std::error_code failure;
    const std::filesystem::path path = std::filesystem::absolute(session.Document().File().path, failure);
    // If the absolute path cannot be made, the list is left as it is.
    if (failure) return;
    // Read again: another window of the program may have added its own.
    KeepRecent(WithRecentLevel(LoadRecentLevels(), path.lexically_normal().string()));
}

void OpenLevelTool::KeepRecent(std::vector<std::string> levels) {
    // Saved only when it has changed, so showing the newest level again writes nothing. recent_
    // takes the new list even when saving fails.
    if (levels != recent_) {
        std::string error;
        if (!SaveRecentLevels(levels, &error)) host_.ShowNotice("The recent levels cannot be kept: " + error);
    }
    recent_ = std::move(levels);
    ListRecent();
}

void OpenLevelTool::ListRecent() {
    std::vector<MenuEntry> entries = MenuEntries();
    // The first entry is File/Open...; the rest form the recent submenu, which is all SetSubmenu
    // is given.
    entries.erase(entries.begin());
    host_.SetSubmenu(*this, kRecentMenu, entries);
}

}  // namespace level_view
