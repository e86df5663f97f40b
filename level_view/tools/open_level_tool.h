// File > "Open..." (Ctrl+O) and File > "Recent levels": another level read
// as File > "Compare with..." reads one (level_opener.h) and shown in place
// of the level shown, whole; a tool holding work not saved (a route) asks
// first (LevelTool::LetLevelGo). Every level the view shows goes first in
// the recent levels (recent_levels.h); one chosen there that is gone is
// said so and taken off the list.
#pragma once

#include <string>
#include <vector>

#include "level_view/level_tool.h"

namespace level_view {

class OpenLevelTool : public LevelTool {
public:
    explicit OpenLevelTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    void LevelShown() override;

    // Shows the level at `path`; false, with a notice saying why, when it
    // cannot be read or the user keeps the level shown.
    bool OpenLevel(const std::string& path);
    // Opens the recent level `index` (0 the newest); false, with a notice,
    // when there is none or it cannot be opened.
    bool OpenRecent(std::size_t index);
    // The recent levels, newest first, as the menu lists them.
    const std::vector<std::string>& Recent() const { return recent_; }

private:
    void KeepRecent(std::vector<std::string> levels);
    void ListRecent();

    std::vector<std::string> recent_;
};

}  // namespace level_view
