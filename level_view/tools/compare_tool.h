// File > Compare with...: the level shown compared with another version of
// it (comparison/, plain data). The lists gain a Changes tab (kind, what,
// detail), each row going to its change's place as the other lists' rows
// do; the status line says how many changes there are. Over the picture,
// the changes' marks (change_marks.h). View > Other version (V) shows the
// other version in the same camera, and back; the session's level stays
// the first, so while the other is shown a click selects nothing. A file
// that cannot be read, is no level or is the level shown itself is said in
// a notice, and whatever was compared before stays.
#pragma once

#include <memory>
#include <string>

#include "comparison/level_changes.h"
#include "document/level_document.h"
#include "level_view/change_marks.h"
#include "level_view/change_places.h"
#include "level_view/level_tool.h"
#include "world/hidden_data.h"

namespace level_view {

class CompareTool : public LevelTool {
public:
    explicit CompareTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    void AddOverlay(std::vector<OutlineGroup>& groups) const override;
    void AddStatus(std::vector<std::string>& parts) const override;
    bool Click(int x, int y) override;
    void LevelShown() override;
    void ModeChanged() override;

    // Compares the level shown with the level at `path`; false, with a
    // notice saying why, when it cannot.
    bool CompareWith(const std::string& path);
    // The comparison made; null before one (or after another level is shown).
    const comparison::LevelComparison* Comparison() const;
    // The marks drawn over the version shown.
    const std::vector<ChangeMark>& Marks() const { return marks_; }

    // Shows the other version (`second`) or the level's own in the view,
    // keeping the camera; false, with a notice, when there is no other.
    bool ShowSecond(bool second);
    bool SecondShown() const { return secondShown_; }

private:
    // The other version and what was found between the two.
    struct Compared {
        std::shared_ptr<const document::LevelDocument> other;
        std::string otherName;
        comparison::LevelComparison comparison;
        world::HiddenData otherHidden;
        std::unique_ptr<VersionPlaces> firstPlaces, secondPlaces;
    };
    // The Changes tab filled, and the marks made for the version shown.
    void ListChanges();
    void MakeMarks();

    std::unique_ptr<Compared> compared_;
    std::vector<ChangeMark> marks_;
    bool secondShown_ = false;
    // What the view showed of the level's own version (the rooms in focus
    // and switched), given back when it is shown again.
    std::vector<bool> firstFocus_, firstSwitched_;
};

}  // namespace level_view
