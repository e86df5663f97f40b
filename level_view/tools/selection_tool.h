// Selection and details: a click selects the room face, static mesh or
// item under the pointer (outlined in yellow; a click on nothing clears,
// Esc too), and the details panel (View > Details, I) explains what is
// selected, with links that select the rooms, items and static meshes they
// name. The panel shows while something is selected, unless I hid it.
#pragma once

#include "level_view/level_tool.h"

class Fl_Help_View;

namespace level_view {

class SelectionTool : public LevelTool {
public:
    explicit SelectionTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    std::vector<KeyHelp> Keys() const override;
    void Run(int id, bool on) override;
    bool Key(int key, bool inView) override;
    bool Click(int x, int y) override;
    std::vector<Panel> Panels() override;
    std::optional<SelectionShape> ShapeOf(const Selection& selection) override;
    std::optional<std::string> DetailsOf(const Selection& selection) override;
    bool FollowLink(const std::string& link) override;
    void LevelShown() override { Refresh(); }
    void SelectionChanged() override { Refresh(); }
    void ModeChanged() override { Refresh(); }
    void TypeNamesChanged() override { Refresh(); }

    void ShowDetails(bool wanted);
    bool DetailsShown() const;
    Fl_Widget& Details();
    // The panel's text, as HTML.
    std::string DetailsHtml() const;

private:
    // Shows or hides the panel and its text as the selection asks.
    void Refresh();
    static const char* Linked(Fl_Widget* widget, const char* link);

    Fl_Help_View* details_;
    bool wanted_ = true;
};

}  // namespace level_view
