// View > Texture Pages...: the browser of the level's pages (page_browser.h),
// brought up to date on each level shown while it is open.
#pragma once

#include <memory>

#include "level_view/level_tool.h"
#include "level_view/page_browser.h"

namespace level_view {

class PagesTool : public LevelTool {
public:
    using LevelTool::LevelTool;
    ~PagesTool() override;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    void LevelShown() override;
    void WindowHidden() override;

    void ShowPages();
    PageBrowser* Pages() { return browser_.get(); }

private:
    std::unique_ptr<PageBrowser> browser_;
};

}  // namespace level_view
