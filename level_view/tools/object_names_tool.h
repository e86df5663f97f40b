// View > "Object names...": the user chooses a table of object type names
// (one `id<TAB>name` a line), shown over the built-in names wherever the
// view shows an item's or a moveable's type. The table chosen is remembered
// (names_setting.h) and read again when the view opens; nothing is written
// until the user chooses one.
#pragma once

#include <string>

#include "level_view/level_tool.h"

namespace level_view {

class ObjectNamesTool : public LevelTool {
public:
    // Reads the table remembered, if any.
    explicit ObjectNamesTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    void LevelShown() override;

    // Reads the table at `path` and shows its names; with `remember`, keeps
    // its path for next time. False (the names as they were) when it cannot
    // be read; the status line says why, or what was read and skipped.
    bool UseTable(const std::string& path, bool remember);

private:
    // What reading the remembered table said, shown with the first level.
    std::string pendingNotice_;
};

}  // namespace level_view
