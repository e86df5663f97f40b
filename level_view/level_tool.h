// The seam every tool of the level view plugs into. A tool is a unit of
// its own: its state, its menu entries (with their keys and the help line
// each gives), its keys and clicks, the lines it draws over the picture,
// its panel, what it adds to the status line and how it outlines and
// explains a selection of its kind. The window holds the table of tools
// (tool_table.h) and goes through it: its menus, the key help (H), the
// dispatch of menu commands, keys and clicks, the overlay and the status
// line all come from the table. docs/architecture.md shows how to add one.
//
// A tool keeps what the user set (its switches) for every level, and its
// state for the level shown apart, replaced whole when a level is shown
// (LevelShown): nothing of one level reaches the next.
#pragma once

#include <FL/Fl_Widget.H>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "highlight_overlay.h"
#include "level_session.h"
#include "selection.h"
#include "world/object_type_names.h"

namespace level_view {

class LevelGlView;
class LevelTool;

// A menu entry of a tool: its path in the window's menu bar, its shortcut
// and FLTK's flags, the tool's own number for it, and the line the key
// help gives it (none when empty; `moreKeys` named beside the shortcut).
struct MenuEntry {
    std::string path;
    int shortcut = 0;
    int flags = 0;
    int id = 0;
    std::string help;
    std::string moreKeys;
};

// A line of the key help for a key or gesture that no menu entry has.
struct KeyHelp {
    enum class Section { Mouse, Keys };
    Section section = Section::Keys;
    std::string keys;  // "Esc", "Space, ← / →, Home / End"
    std::string does;
};

// Where a tool's panel stands beside the view: on the left, at the right
// edge, in the column left of the edge (its top filling the height, its
// bottom at most `size` high and half the height), or in a strip under the
// view (strips stack up from the bottom edge, a later tool's lower).
enum class Dock { Left, RightEdge, ColumnTop, ColumnBottom, Bottom };
struct Panel {
    Fl_Widget* widget = nullptr;
    Dock dock = Dock::Left;
    int size = 0;  // width, or height for the column's bottom and the strips
};

// How a selection of a tool's kind shows: its outline over the picture,
// and the box the camera frames to go to it; or that it names nothing the
// level holds, and is refused.
struct SelectionShape {
    std::vector<OutlineGroup> outline;
    world::Bounds frame;
    bool refused = false;
};

// What the window offers its tools.
class ToolHost {
public:
    virtual LevelGlView& View() = 0;
    virtual LevelSession& Session() = 0;
    // Whether the view shows one object alone (object mode) rather than the
    // level; the object tool enters and leaves it, and every tool hears it.
    virtual bool ObjectMode() const = 0;
    virtual void SetObjectMode(bool on) = 0;
    // Starts the display's timer if a tool plays (LevelTool::Playing).
    virtual void KeepPlaying() = 0;
    // Selects `selection` (nothing for std::monostate) and, with `go`, moves
    // the camera to it; false, and the selection as it was, when the tool
    // of its kind refuses it.
    virtual bool Select(const Selection& selection, bool go = false) = 0;
    // Follows a link of the details panel ("room:3", "square:0:1:2"...):
    // the first tool that knows it; false when none does.
    virtual bool FollowLink(const std::string& link) = 0;
    // A line shown first on the status line for a while.
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void CheckMenuEntry(const std::string& path, bool on) = 0;
    // Replaces the entries of the submenu `submenu` (e.g. "View/Alternate
    // groups") with `entries` of `tool`, for menus that change with the level.
    virtual void SetSubmenu(const LevelTool& tool, const std::string& submenu,
                            const std::vector<MenuEntry>& entries) = 0;
    // Something a tool shows changed: its panels (shown or hidden), its
    // lines over the picture, its part of the status line.
    virtual void PanelsChanged() = 0;
    virtual void OverlayChanged() = 0;
    virtual void StatusChanged() = 0;
    // The view state's focus or switched rooms changed: every tool hears it.
    virtual void ShownRoomsChanged() = 0;
    // The names of object types the view shows (the built-in ones until the
    // user chooses a table); a change of them every tool hears.
    virtual const world::ObjectTypeNames& TypeNames() const = 0;
    virtual void SetTypeNames(world::ObjectTypeNames names) = 0;
    // The tool of type T in the table; null when the table has none.
    template <class T>
    T* Find() {
        for (LevelTool* tool : Tools())
            if (T* found = dynamic_cast<T*>(tool)) return found;
        return nullptr;
    }
    virtual std::vector<LevelTool*> Tools() = 0;
    // The window, for the dialogs a tool opens.
    virtual Fl_Window& Window() = 0;
    // Shows `document` in place of the level shown, whole, as a level
    // opened elsewhere is (every tool hears LevelShown).
    virtual void ReplaceLevel(std::shared_ptr<const document::LevelDocument> document) = 0;

protected:
    ~ToolHost() = default;
};

class LevelTool {
public:
    explicit LevelTool(ToolHost& host) : host_(host) {}
    virtual ~LevelTool() = default;
    LevelTool(const LevelTool&) = delete;
    LevelTool& operator=(const LevelTool&) = delete;

    // The tool's menu entries, in menu order, and its help lines for keys
    // and gestures that no entry has.
    virtual std::vector<MenuEntry> MenuEntries() const { return {}; }
    virtual std::vector<KeyHelp> Keys() const { return {}; }
    // One of its entries was chosen; `on` is the entry's check mark after.
    virtual void Run(int /*id*/, bool /*on*/) {}
    // A key pressed in the view (`inView`) or elsewhere in the window; true
    // when it goes no further. Keys go from the last tool of the table to
    // the first: a later tool's mode comes before an earlier one's default.
    virtual bool Key(int /*key*/, bool /*inView*/) { return false; }
    // A click at view pixel (x, y); true when taken. Clicks go as keys do.
    virtual bool Click(int /*x*/, int /*y*/) { return false; }
    // The panels the tool owns (made with the window, shown or hidden by it).
    virtual std::vector<Panel> Panels() { return {}; }
    // Lines the tool draws over the picture, drawn in table order.
    virtual void AddOverlay(std::vector<OutlineGroup>& /*groups*/) const {}
    // What it adds to the status line, after the view's own words.
    virtual void AddStatus(std::vector<std::string>& /*parts*/) const {}
    // A selection of the tool's kind: its outline and place, its details
    // (HTML for the details panel); nothing for a selection of another kind.
    virtual std::optional<SelectionShape> ShapeOf(const Selection& /*selection*/) { return std::nullopt; }
    virtual std::optional<std::string> DetailsOf(const Selection& /*selection*/) { return std::nullopt; }
    // A link of the details panel the tool knows; true when it followed it.
    virtual bool FollowLink(const std::string& /*link*/) { return false; }
    // Whether something plays (the display's timer runs while any tool
    // plays), and the time played moving on by `seconds`.
    virtual bool Playing() const { return false; }
    virtual void PlayOn(double /*seconds*/) {}

    // What happened: a level shown, as a level (not in object mode), with
    // nothing selected (the tool's state for it is replaced whole); the
    // selection changed; object mode entered or left; the rooms shown
    // changed; the names of object types changed; the window hidden (the tool's own windows go); the user
    // starts to move the camera (before the move, which applies to the
    // camera the view has after).
    virtual void LevelShown() {}
    virtual void SelectionChanged() {}
    virtual void ModeChanged() {}
    virtual void ShownRoomsChanged() {}
    virtual void TypeNamesChanged() {}
    virtual void WindowHidden() {}
    virtual void CameraTaken() {}
    // Another level is about to replace the one shown: a tool holding work
    // not saved asks the user about it; false when the user keeps the
    // level (nothing is replaced).
    virtual bool LetLevelGo() { return true; }
    // The view changed (the camera moved, the pointer hovered, a frame
    // ended): heard often, so a tool does little unless what it follows
    // changed.
    virtual void ViewChanged() {}

protected:
    ToolHost& host_;
};

}  // namespace level_view
