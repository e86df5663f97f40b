// View > Route (U): a route through the level, its waypoints in order in
// the Route panel (route_panel.h), drawn over the picture (route_lines.h)
// and on the room map. The selection (an item, a static mesh, a square, a
// trigger's square, or a point of a room face) is added after the current
// waypoint; waypoints are removed, moved, renamed, noted, marked done and
// gone to; every change is undone and redone (Ctrl+Z, Ctrl+Shift+Z). File
// > New route / Open route... / Save route / Save route as... A route
// opened on another version of the level says for each waypoint whether
// it was found, moved or is missing; saved, it names the level shown and
// where each waypoint stands now. Unsaved changes are asked about before
// they go (another route, another level, the window closed).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "level_view/level_tool.h"
#include "level_view/route_lines.h"
#include "level_view/route_panel.h"
#include "route/route_editor.h"
#include "route/route_resolution.h"

namespace level_view {

class RouteTool : public LevelTool {
public:
    explicit RouteTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    bool Click(int x, int y) override;
    std::vector<Panel> Panels() override;
    void AddOverlay(std::vector<OutlineGroup>& groups) const override;
    void AddStatus(std::vector<std::string>& parts) const override;
    void LevelShown() override;
    void ModeChanged() override;
    void WindowHidden() override;
    bool LetLevelGo() override;

    void ShowRoute(bool shown);
    bool RouteShown() const { return panel_->visible() != 0; }

    // The edits, each one step of undo; false with a notice when nothing
    // was done.
    bool AddSelection();
    bool RemoveCurrent();
    bool MoveCurrent(int by);  // -1 up, +1 down
    bool MoveWaypoint(std::size_t from, std::size_t to);
    bool SetTitle(const std::string& title);
    bool SetNote(const std::string& note);
    bool ToggleDone();
    bool Undo();
    bool Redo();
    void GoToCurrent();
    void SetCurrent(std::optional<std::size_t> current);

    // What to do with unsaved changes about to go.
    enum class Unsaved { Save, Discard, Cancel };
    // Asked when the route has unsaved changes; `mayCancel` when what is
    // about to happen can still be called off. Asks the user by default.
    std::function<Unsaved(bool mayCancel)> askUnsaved;

    // False (with a notice) when the changes were kept, the file could
    // not be read or written, or the user called it off.
    bool NewRoute();
    bool OpenRoute(const std::string& path);
    bool SaveRoute(const std::string& path);

    const route::RouteEditor& Editor() const { return editor_; }
    std::optional<std::size_t> Current() const { return current_; }
    RoutePanel& WaypointPanel() { return *panel_; }
    // The waypoint at view pixel (x, y), within a few pixels.
    std::optional<std::size_t> WaypointAt(int x, int y) const;
    // Where each waypoint stands now (as saved when missing), as drawn.
    std::vector<RouteStop> Stops() const;

private:
    // Offers to save unsaved changes; false when they are kept.
    bool LetChangesGo(bool mayCancel);
    bool SaveAs();
    void StartOver(route::Route route, std::string path);
    // The panel, the overlay and the status line, after a change.
    void Refresh();
    std::string Figures() const;

    RoutePanel* panel_;
    bool wanted_ = false;  // the panel asked for (hidden in object mode all the same)
    route::RouteEditor editor_;
    std::optional<std::size_t> current_;
    std::string path_;  // the route's file; empty when it has none yet
    // The level shown, as routes are resolved against it and saved naming it.
    std::unique_ptr<route::RouteLevel> level_;
    route::LevelName levelName_;
    route::LevelMatch match_ = route::LevelMatch::Unknown;
};

}  // namespace level_view
