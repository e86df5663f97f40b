// View > Lists (L): the level's rooms, items, statics, triggers, cameras,
// flyby cameras, sound sources, lights and AI objects in tables beside the
// view (level_lists.h), filled when first shown for a level. A row selects
// what it names and Enter goes there (for a camera: looks through it); a
// selection in the view selects its row. A comparison with another version
// adds a Changes tab, whose rows go to each change's place. Object mode has
// its own list, and hides these while it lasts.
#pragma once

#include "level_view/level_lists.h"
#include "level_view/level_tool.h"

namespace level_view {

class ListsTool : public LevelTool {
public:
    explicit ListsTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    bool Key(int key, bool inView) override;
    std::vector<Panel> Panels() override;
    void LevelShown() override;
    void SelectionChanged() override;
    // The items' types shown by their new names.
    void TypeNamesChanged() override;
    void ModeChanged() override { ShowLists(wanted_); }

    void ShowLists(bool shown);
    bool ListsShown() const { return lists_->visible() != 0; }
    LevelLists& Lists() { return *lists_; }
    // The Changes tab with these rows, shown (the comparison tool's); and
    // taken away.
    void ShowChanges(std::vector<ListEntry> rows);
    void ClearChanges() { lists_->ClearChanges(); }

private:
    // Selects what a row names, and goes to it when `go`.
    void Choose(const ListEntry& entry, bool go);

    LevelLists* lists_;
    bool wanted_ = false;
    bool filled_ = false;  // for the level shown
};

}  // namespace level_view
