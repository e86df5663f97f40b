/*
 * Shows the texture page browser for the level shown, making it on first use. While the browser is
 * open it is refilled on each new level, and it is hidden with the window.
 */
#include "pages_tool.h"

namespace level_view {

PagesTool::~PagesTool() = default;

std::vector<MenuEntry> PagesTool::MenuEntries() const {
    return {{"View/Texture Pages...", 0, 0, 0, "", ""}};
}

void PagesTool::Run(int, bool) {
    ShowPages();
}

void PagesTool::ShowPages() {
    // The browser is only made here, so LevelShown and WindowHidden do nothing until the menu
    // entry has run once.
    if (!browser_) browser_ = std::make_unique<PageBrowser>();
    LevelSession& session = host_.Session();
    if (!session.HasLevel()) {
        host_.ShowNotice("No texture pages: no level is shown.");
        return;
    }
    // The pages passed are those of the session's world at this moment. A later level reaches the
    // browser only through LevelShown.
    browser_->ShowPages(session.World(), session.Pages(), "Texture pages - " + session.FileName());
}

void PagesTool::LevelShown() {
    // The pages shown are those of the level shown.
    if (browser_ && browser_->shown()) ShowPages();
}

void PagesTool::WindowHidden() {
    if (browser_) browser_->hide();
}

}  // namespace level_view
