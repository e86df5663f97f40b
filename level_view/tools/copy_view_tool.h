// View > Copy view as command (Ctrl+Shift+C): the command line that draws
// the view (view_as_command.h), put on the clipboard.
#pragma once

#include "level_view/level_tool.h"

namespace level_view {

class CopyViewTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;

    // The command copied; empty, with a notice, when there is none.
    std::string CopyViewAsCommand();
};

}  // namespace level_view
