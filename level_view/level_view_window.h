// The level view window: the whole level, its rooms with their static
// meshes and items in place, in a 3D view the user moves through, and the
// tools that work on it (level_tool.h). The window holds the session with
// the level shown (level_session.h) and the table of tools (tool_table.h):
// its menu, the key help, the panels beside the view, the lines over the
// picture and the status line come from the tools, and it hands them the
// menu commands, keys and clicks. Level files dropped on it go to its
// owner. Resizable; it starts at 1024 x 768, or the screen's work area
// when that is smaller.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Bar.H>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "document/level_document.h"
#include "level_gl_view.h"
#include "level_session.h"
#include "level_tool.h"
#include "ui/file_drops.h"

namespace level_view {

class LevelViewWindow : public Fl_Double_Window, private ToolHost {
public:
    LevelViewWindow();
    ~LevelViewWindow() override;
    LevelViewWindow(const LevelViewWindow&) = delete;
    LevelViewWindow& operator=(const LevelViewWindow&) = delete;

    // Shows the window (or raises it) on `document`: a new session
    // replaces the one before whole, and every tool starts afresh on the
    // level (what the user switched on stays). An empty document (no
    // file's path) shows no level.
    void ShowLevel(std::shared_ptr<const document::LevelDocument> document);
    // Whether the window is open: a level opened elsewhere is then shown.
    bool Following() { return shown() != 0; }

    void hide() override;
    void resize(int x, int y, int width, int height) override;

    // While set, files dragged onto any part of the window are taken and
    // given to it (see ui::FileDrops).
    ui::FilesDroppedHandler OnFilesDropped;

    LevelGlView& View() override { return *view_; }
    LevelSession& Session() override { return *session_; }
    // The tool of type T (tool_table.h).
    template <class T>
    T& Tool() {
        T* tool = Find<T>();
        if (tool == nullptr) throw std::logic_error("the level view has no such tool");
        return *tool;
    }
    // The status line's text, and its box.
    std::string StatusText() const { return statusText_; }
    const Fl_Box& StatusLine() const { return *status_; }
    // The entries of the window's menu, for the tests to choose.
    Fl_Menu_Bar& Menu() { return *menu_; }
    // The key help (H), as the tools' table gives it.
    std::string KeyHelpText() const;

    const Selection& Selected() const { return session_->selection; }
    bool Select(const Selection& selection, bool go = false) override;
    bool FollowLink(const std::string& link) override;
    bool ObjectMode() const override { return objectMode_; }
    // Enters or leaves object mode (the object tool does, on Tab).
    void SetObjectMode(bool on) override;
    // Moves what plays on by `seconds`, as the display's timer does.
    void PlayOn(double seconds);
    // Keeps the display's timer running while any tool plays.
    void KeepPlaying() override;

protected:
    int handle(int event) override;

private:
    // ToolHost.
    void ShowNotice(const std::string& text) override;
    void CheckMenuEntry(const std::string& path, bool on) override;
    void SetSubmenu(const LevelTool& tool, const std::string& submenu, const std::vector<MenuEntry>& entries) override;
    void AddMenuEntry(std::size_t tool, const MenuEntry& entry);
    // After a click in the window: the keyboard back to the view unless a
    // text field or a list took it.
    void KeysBackToView();
    void PanelsChanged() override;
    void OverlayChanged() override;
    void StatusChanged() override { UpdateStatus(); }
    void ShownRoomsChanged() override;
    const world::ObjectTypeNames& TypeNames() const override { return typeNames_; }
    void SetTypeNames(world::ObjectTypeNames names) override;
    std::vector<LevelTool*> Tools() override;
    Fl_Window& Window() override { return *this; }
    void ReplaceLevel(std::shared_ptr<const document::LevelDocument> document) override {
        ShowLevel(std::move(document));
    }

    void BuildMenu();
    static void MenuPicked(Fl_Widget* widget, void* data);
    static void ClosePressed(Fl_Widget* widget, void* data);
    static void NoticeExpired(void* data);
    static void PlayTick(void* data);
    // Keys and clicks, from the last tool of the table to the first.
    bool DispatchKey(int key, bool inView);
    void DispatchClick(int x, int y);
    // Runs what the user asked for (`name` says what, for the notice):
    // memory running out ends that action alone, never the window, and the
    // level stays open.
    template <class Action>
    void RunAction(const std::string& name, Action&& action);
    bool Playing() const;
    // The outline of the selection, from the tool of its kind.
    std::optional<SelectionShape> ShapeOf(const Selection& selection);
    void UpdateStatus();
    // The status line's height as its text wrapped at the window's width
    // needs (one line at least, a few at most), and the window laid out
    // for it.
    int StatusHeightNeeded() const;
    void FitStatus(bool mayShrink);
    static void StatusResized(void* data);
    std::string ViewStatus();

    Fl_Menu_Bar* menu_;
    LevelGlView* view_;
    Fl_Box* status_;
    int statusHeight_;
    std::vector<std::unique_ptr<LevelTool>> tools_;
    std::unique_ptr<LevelSession> session_;
    world::ObjectTypeNames typeNames_ = world::ObjectTypeNames::BuiltIn();
    std::optional<SelectionShape> selectionShape_;
    bool objectMode_ = false;
    std::string caption_;
    std::string notice_;  // shown first on the status line for a while
    std::string statusText_;
    std::chrono::steady_clock::time_point lastTick_;
    ui::FileDrops drops_{*this, OnFilesDropped};
};

}  // namespace level_view
