/*
 * Hosts the level view: a menu bar, the GL view, the tools' panels and a status line, with each
 * menu command, key, click and change routed through the tool table. Menu entries carry their
 * tool's row and entry number packed into their user data, and keys and clicks go from the last
 * tool to the first until one takes them. Tool actions run under a guard that turns running out of
 * memory into a notice. ShowLevel replaces the session whole before tools hear of it, and the
 * status line's height follows its wrapped text, laid out after the event at hand.
 */
#include "level_view_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser_.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Table.H>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "key_help.h"
#include "level_counts.h"
#include "room_focus.h"
#include "shown_text.h"
#include "text_output/terminal_text.h"
#include "tool_table.h"
#include "view_as_command.h"
#include "world/world_counts.h"
// Last: the platform header brings X11's macros.
#include <FL/fl_draw.H>
#include <FL/x.H>

namespace level_view {

namespace {

constexpr int kMenuHeight = 25;
constexpr int kStatusHeight = 22;  // one line
// A longer status wraps onto further lines, up to this many.
constexpr int kMostStatusLines = 4;
constexpr Fl_Fontsize kStatusSize = 12;
constexpr int kStartWidth = 1024, kStartHeight = 768;
constexpr double kNoticeSeconds = 8.0;
// Animations move on at the display's pace, about 60 times a second.
constexpr double kPlayStep = 1.0 / 60.0;

// The window fits the screen's work area.
int StartSize(bool width) {
    int x = 0, y = 0, w = 0, h = 0;
    Fl::screen_work_area(x, y, w, h);
    // A work area reported as zero wide or high falls back to the start size; e.g. a 1280 by 720
    // work area gives 1024 by 720.
    return width ? std::min(kStartWidth, w > 0 ? w : kStartWidth) : std::min(kStartHeight, h > 0 ? h : kStartHeight);
}

// A menu entry's user data: its tool's row in the table and its number there.
void* Route(std::size_t tool, int id) {
    // The tool's row goes above bit 16 and the id's low 16 bits below, so an id outside 0 to 65535
    // loses its high bits; e.g. row 2, id 5 gives 0x20005, which MenuPicked splits back the same
    // way.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(tool) << 16 | static_cast<std::uint16_t>(id));
}

}  // namespace

LevelViewWindow::LevelViewWindow()
    : Fl_Double_Window(StartSize(true), StartSize(false), "Level"),
      session_(std::make_unique<LevelSession>(std::make_shared<const document::LevelDocument>(document::ReadLevel{}))) {
    const int width = w(), height = h();
    menu_ = new Fl_Menu_Bar(0, 0, width, kMenuHeight);
    // The view leaves room for the menu and one status line; PanelsChanged refits it once panels
    // and the status height are known.
    view_ = new LevelGlView(0, kMenuHeight, width, height - kMenuHeight - kStatusHeight);
    // The tools make their panels here, as children of the window.
    tools_ = MakeLevelTools(*this);
    statusHeight_ = kStatusHeight;
    status_ = new Fl_Box(0, height - kStatusHeight, width, kStatusHeight);
    status_->box(FL_THIN_DOWN_BOX);
    status_->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_WRAP);
    status_->labelsize(kStatusSize);
    // Closes the window's group, so widgets made later are not added to it.
    end();
    resizable(view_);
    size_range(320, 240);
    callback(ClosePressed, this);
    // Runs after MakeLevelTools, since every entry comes from a tool in tools_.
    BuildMenu();
    // Every tool hears the view change before the status is rebuilt, so AddStatus reports their
    // updated state.
    view_->onStatusChange = [this] {
        for (const auto& tool : tools_) tool->ViewChanged();
        UpdateStatus();
    };
    view_->onClick = [this](int x, int y) { DispatchClick(x, y); };
    view_->onKey = [this](int key) { return DispatchKey(key, true); };
    view_->onCameraTaken = [this] {
        for (const auto& tool : tools_) tool->CameraTaken();
    };
    // With the empty first document this shows the no-level line.
    UpdateStatus();
}

LevelViewWindow::~LevelViewWindow() {
    // Each timer passes this window as its data, so all three go before the window does.
    Fl::remove_timeout(NoticeExpired, this);
    Fl::remove_timeout(PlayTick, this);
    Fl::remove_timeout(StatusResized, this);
    for (const auto& tool : tools_) tool->WindowHidden();
    if (shown()) hide();
}

// The pointers stay valid while tools_ owns the tools, that is for the window's life.
std::vector<LevelTool*> LevelViewWindow::Tools() {
    std::vector<LevelTool*> tools;
    for (const auto& tool : tools_) tools.push_back(tool.get());
    return tools;
}

int LevelViewWindow::handle(int event) {
    // An event the drop handler answers goes no further.
    if (const std::optional<int> answer = drops_.Handle(event)) return *answer;
    if (event == FL_PUSH) {
        const int taken = Fl_Double_Window::handle(event);
        // Refocusing follows the widgets' own handling of the click, so the clicked widget has
        // taken focus first.
        KeysBackToView();
        return taken;
    }
    // Keys the view or a panel left: the tools' (Tab, the animation bar's).
    if (event == FL_KEYBOARD && (Fl::event_state() & (FL_CTRL | FL_ALT)) == 0 && DispatchKey(Fl::event_key(), false))
        return 1;
    return Fl_Double_Window::handle(event);
}

void LevelViewWindow::KeysBackToView() {
    // A button, chooser, slider or tab clicked keeps no keys: Space, the
    // arrows and the letters go on to the view's tools (a chooser kept
    // Space to open itself again). Text fields keep what is typed, and the
    // lists their rows' keys (Enter, the arrows).
    Fl_Widget* focus = Fl::focus();
    // Nothing moves when nothing has focus, the view already has it, or the focused widget is in
    // another window.
    if (focus == nullptr || focus == view_ || focus->window() != this) return;
    if (dynamic_cast<Fl_Input_*>(focus) != nullptr || dynamic_cast<Fl_Table*>(focus) != nullptr ||
        dynamic_cast<Fl_Browser_*>(focus) != nullptr)
        return;
    Fl::focus(view_);
}

template <class Action>
void LevelViewWindow::RunAction(const std::string& name, Action&& action) {
    // The notice names the action that failed, e.g. “Open” or The key a, and the window goes on
    // running.
    const auto stopped = [&] {
        ShowNotice(ShownText(name) + " was stopped: there is not enough memory for it; the level stays open");
    };
    // Only these two exceptions are caught; any other leaves RunAction.
    try {
        std::forward<Action>(action)();
    } catch (const std::bad_alloc&) {
        stopped();
    } catch (const std::length_error&) {
        // A size from a file past what a container can hold: memory too.
        stopped();
    }
}

bool LevelViewWindow::DispatchKey(int key, bool inView) {
    bool taken = false;
    const std::string name =
        key > 32 && key < 127 ? std::string("The key ") + static_cast<char>(key) : "Key " + std::to_string(key);
    RunAction(name, [&] {
        // The loop stops at the first tool that takes the key; if a tool's Key throws, taken keeps
        // its value from before that call.
        for (auto tool = tools_.rbegin(); tool != tools_.rend() && !taken; ++tool) taken = (*tool)->Key(key, inView);
    });
    return taken;
}

void LevelViewWindow::DispatchClick(int x, int y) {
    RunAction("The click", [&] {
        // Unlike keys, a click's being taken is not reported back to the view.
        for (auto tool = tools_.rbegin(); tool != tools_.rend(); ++tool)
            if ((*tool)->Click(x, y)) return;
    });
}

void LevelViewWindow::BuildMenu() {
    // Entries go in table order and each tool's in its own order, with the tool's row t routed
    // into each.
    for (std::size_t t = 0; t < tools_.size(); ++t)
        for (const MenuEntry& entry : tools_[t]->MenuEntries()) AddMenuEntry(t, entry);
}

void LevelViewWindow::AddMenuEntry(std::size_t tool, const MenuEntry& entry) {
    // An entry without a number a tool knows is shown, never chosen.
    menu_->add(entry.path.c_str(), entry.shortcut, (entry.flags & FL_MENU_INACTIVE) ? nullptr : MenuPicked,
               Route(tool, entry.id), entry.flags);
}

void LevelViewWindow::SetSubmenu(const LevelTool& tool, const std::string& submenu,
                                 const std::vector<MenuEntry>& entries) {
    // An existing submenu loses its items; when none exists yet the entries added below create the
    // path.
    if (const int at = menu_->find_index(submenu.c_str()); at >= 0) menu_->clear_submenu(at);
    // Entries of a tool not in the table are not added, though the submenu is still cleared.
    for (std::size_t t = 0; t < tools_.size(); ++t)
        if (tools_[t].get() == &tool)
            for (const MenuEntry& entry : entries) AddMenuEntry(t, entry);
}

void LevelViewWindow::MenuPicked(Fl_Widget* widget, void* data) {
    auto* window = static_cast<LevelViewWindow*>(widget->window());
    // The menu's last picked item gives the label for the notice and the check mark after the
    // pick.
    const Fl_Menu_Item* item = window->menu_->mvalue();
    const auto route = reinterpret_cast<std::uintptr_t>(data);
    const std::size_t tool = route >> 16;
    // A row past the table's end is ignored.
    if (tool >= window->tools_.size()) return;
    std::string name = "This command";
    if (item != nullptr && item->label() != nullptr) {
        name = item->label();
        // A trailing ellipsis is dropped and the label quoted; e.g. Open... becomes “Open”.
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "...") == 0) name.resize(name.size() - 3);
        name = "\u201c" + name + "\u201d";
    }
    window->RunAction(name, [&] {
        window->tools_[tool]->Run(static_cast<int>(route & 0xFFFF), item != nullptr && item->value() != 0);
    });
}

void LevelViewWindow::CheckMenuEntry(const std::string& path, bool on) {
    // find_item gives a const item; the cast lets its check mark change. An unknown path is
    // ignored.
    auto* entry = const_cast<Fl_Menu_Item*>(menu_->find_item(path.c_str()));
    if (entry == nullptr) return;
    if (on) {
        entry->set();
    } else {
        entry->clear();
    }
}

std::string LevelViewWindow::KeyHelpText() const {
    std::vector<const LevelTool*> tools;
    for (const auto& tool : tools_) tools.push_back(tool.get());
    return level_view::KeyHelpText(tools);
}

void LevelViewWindow::PanelsChanged() {
    // The status box is placed first, at its current height, so the space between menu and status
    // is known.
    status_->resize(0, h() - statusHeight_, w(), statusHeight_);
    const int top = kMenuHeight, height = h() - kMenuHeight - statusHeight_;
    // Running widths of the left panel, the right-edge panels and the column, the column bottom's
    // height, and the strips' total height.
    int left = 0, edge = 0, column = 0, columnBottom = 0, strips = 0;
    for (const auto& tool : tools_) {
        for (const Panel& panel : tool->Panels()) {
            if (panel.widget == nullptr || !panel.widget->visible()) continue;
            switch (panel.dock) {
                case Dock::Left:
                    // Only the first visible left panel is placed; a wider later one only widens
                    // the space the view leaves.
                    if (left == 0) panel.widget->resize(0, top, panel.size, height);
                    left = std::max(left, panel.size);
                    break;
                case Dock::RightEdge:
                    // Edge panels stack leftward from the window's right edge, the first tool's
                    // rightmost.
                    edge += panel.size;
                    panel.widget->resize(w() - edge, top, panel.size, height);
                    break;
                case Dock::ColumnTop:
                    column = std::max(column, panel.size);
                    break;
                case Dock::ColumnBottom:
                    column = std::max(column, panel.size);
                    // The last bottom panel's height wins, capped at half the height; e.g. 400 in
                    // a 600 high area gives 300 bottom and 300 top.
                    columnBottom = std::min(panel.size, height / 2);
                    break;
                case Dock::Bottom:
                    strips += panel.size;
                    break;
            }
        }
    }
    // E.g. a 1000 wide window with a 200 left panel, a 150 edge panel and a 250 column gives the
    // view 400 from x 200, the column at x 600 and the edge panel at 850; the view never goes
    // below 1 pixel.
    const int viewWidth = std::max(w() - left - edge - column, 1);
    // Strips stack upward from the status line's top.
    int stripTop = top + height;
    for (const auto& tool : tools_) {
        for (const Panel& panel : tool->Panels()) {
            if (panel.widget == nullptr || !panel.widget->visible()) continue;
            // The column's top panel fills the height above its bottom panel, all at the column's
            // widest size.
            if (panel.dock == Dock::ColumnTop)
                panel.widget->resize(w() - edge - column, top, column, height - columnBottom);
            if (panel.dock == Dock::ColumnBottom)
                panel.widget->resize(w() - edge - column, top + height - columnBottom, column, columnBottom);
        }
    }
    // Strips stack up from the bottom, the last tool's lowest.
    for (auto tool = tools_.rbegin(); tool != tools_.rend(); ++tool) {
        for (const Panel& panel : (*tool)->Panels()) {
            if (panel.widget == nullptr || !panel.widget->visible() || panel.dock != Dock::Bottom) continue;
            stripTop -= panel.size;
            // Strips span the view's width only, not the left panel, column or edge panels.
            panel.widget->resize(left, stripTop, viewWidth, panel.size);
        }
    }
    // The view takes the height the strips leave, at least 1 pixel.
    view_->resize(left, top, viewWidth, std::max(height - strips, 1));
    // The group resizes its children from the sizes it remembers.
    init_sizes();
    redraw();
}

std::optional<SelectionShape> LevelViewWindow::ShapeOf(const Selection& selection) {
    // The first tool in table order that recognises the selection's kind answers.
    for (const auto& tool : tools_)
        if (std::optional<SelectionShape> shape = tool->ShapeOf(selection)) return shape;
    return std::nullopt;
}

bool LevelViewWindow::Select(const Selection& selection, bool go) {
    std::optional<SelectionShape> shape;
    // An empty selection needs no shape and always succeeds, clearing the shape kept.
    if (!Empty(selection)) {
        shape = ShapeOf(selection);
        // A selection no tool knows, or one refused, returns false before the session or overlay
        // changes.
        if (!shape || shape->refused) return false;
    }
    const bool changed = !SameSelection(selection, session_->selection);
    session_->selection = selection;
    selectionShape_ = std::move(shape);
    // Framing needs the shape's bounds, so an empty selection never moves the camera.
    if (go && selectionShape_) view_->FrameBounds(selectionShape_->frame);
    OverlayChanged();
    // Tools hear SelectionChanged only on a real change, though overlay and status are refreshed
    // on each call.
    if (changed)
        for (const auto& tool : tools_) tool->SelectionChanged();
    UpdateStatus();
    return true;
}

bool LevelViewWindow::FollowLink(const std::string& link) {
    // Links go to tools in table order; the first that follows one ends the search.
    for (const auto& tool : tools_)
        if (tool->FollowLink(link)) return true;
    return false;
}

void LevelViewWindow::OverlayChanged() {
    std::vector<OutlineGroup> groups;
    // Tools' lines come first, in table order, with the selection's outline added after them.
    for (const auto& tool : tools_) tool->AddOverlay(groups);
    std::optional<world::RayHit> selected;
    // Object mode shows no selection outline or selected hit.
    if (selectionShape_ && !objectMode_) {
        groups.insert(groups.end(), selectionShape_->outline.begin(), selectionShape_->outline.end());
        if (const world::RayHit* hit = HitOf(session_->selection)) selected = *hit;
    }
    view_->SetOverlay(std::move(groups), selected);
}

void LevelViewWindow::SetTypeNames(world::ObjectTypeNames names) {
    typeNames_ = std::move(names);
    for (const auto& tool : tools_) tool->TypeNamesChanged();
}

void LevelViewWindow::ShownRoomsChanged() {
    for (const auto& tool : tools_) tool->ShownRoomsChanged();
    OverlayChanged();
    UpdateStatus();
}

void LevelViewWindow::SetObjectMode(bool on) {
    // Setting the mode it already has does nothing, so tools do not hear it twice.
    if (on == objectMode_) return;
    objectMode_ = on;
    for (const auto& tool : tools_) tool->ModeChanged();
    PanelsChanged();
    OverlayChanged();
    UpdateStatus();
}

bool LevelViewWindow::Playing() const {
    return std::any_of(tools_.begin(), tools_.end(), [](const auto& tool) { return tool->Playing(); });
}

void LevelViewWindow::PlayOn(double seconds) {
    for (const auto& tool : tools_) tool->PlayOn(seconds);
}

void LevelViewWindow::KeepPlaying() {
    // A timer already pending is not doubled, and nothing starts when no tool plays.
    if (!Playing() || Fl::has_timeout(PlayTick, this)) return;
    // The clock restarts here, so time spent without playing is not counted in the first step.
    lastTick_ = std::chrono::steady_clock::now();
    Fl::add_timeout(kPlayStep, PlayTick, this);
}

void LevelViewWindow::PlayTick(void* data) {
    auto* window = static_cast<LevelViewWindow*>(data);
    const auto now = std::chrono::steady_clock::now();
    // Tools move on by the time measured, not kPlayStep; e.g. a tick 50 ms late plays 0.05 s.
    window->PlayOn(std::chrono::duration<double>(now - window->lastTick_).count());
    window->lastTick_ = now;
    // Nothing is drawn while nothing plays.
    if (window->Playing()) Fl::repeat_timeout(kPlayStep, PlayTick, data);
}

void LevelViewWindow::ShowNotice(const std::string& text) {
    notice_ = text;
    // A new notice replaces the old one and gets the full 8 seconds.
    Fl::remove_timeout(NoticeExpired, this);
    Fl::add_timeout(kNoticeSeconds, NoticeExpired, this);
    UpdateStatus();
}

void LevelViewWindow::NoticeExpired(void* data) {
    auto* window = static_cast<LevelViewWindow*>(data);
    window->notice_.clear();
    window->UpdateStatus();
}

void LevelViewWindow::ShowLevel(std::shared_ptr<const document::LevelDocument> document) {
    if (!shown()) {
        show();
        // The window is shown and exposed before the level goes to the view.
        wait_for_expose();
    }
    // The status starts at one line for each level; FitStatus grows it again as the text needs.
    statusHeight_ = kStatusHeight;
    // A new level is shown as a level, with a session of its own; every
    // tool starts afresh on it (LevelShown), out of object mode. The level
    // before goes first: two are never held at once.
    objectMode_ = false;
    selectionShape_.reset();
    session_ = std::make_unique<LevelSession>(std::move(document));
    // A name may hold any bytes; a title takes UTF-8 text only.
    caption_ = session_->HasLevel() ? "Level - " + text_output::TerminalText(session_->FileName()) : "Level";
    // label keeps only the pointer, so the text lives in the member caption_.
    label(caption_.c_str());
    std::string error;
    // The session goes to the view before the tools hear LevelShown, so they find the new world
    // and pages.
    view_->ShowLevel(session_->World(), session_->Pages(), session_->Problems(), &error);
    for (const auto& tool : tools_) tool->LevelShown();
    PanelsChanged();
    OverlayChanged();
    KeepPlaying();
    Fl::focus(view_);
    UpdateStatus();
    show();  // raised when it was open already
}

void LevelViewWindow::hide() {
    // The play timer stops, tools close their own windows, and the GL resources go before the
    // window hides.
    Fl::remove_timeout(PlayTick, this);
    for (const auto& tool : tools_) tool->WindowHidden();
    view_->ReleaseGl();
    Fl_Double_Window::hide();
}

void LevelViewWindow::ClosePressed(Fl_Widget*, void* data) {
    // Escape closes nothing here: it is too easily pressed while flying.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    static_cast<LevelViewWindow*>(data)->hide();
}

std::string LevelViewWindow::ViewStatus() {
    std::string text;
    // No frame drawn yet gives “-- fps”; otherwise idle, a measured rate or an unknown rate, each
    // with the last frame in ms, e.g. 0.0123 s gives 12 ms.
    if (view_->LastFrameSeconds() > 0) {
        char rate[64];
        const std::optional<double> perSecond = view_->FramesPerSecond();
        if (view_->Idle())
            std::snprintf(rate, sizeof rate, "idle, last frame %.0f ms", view_->LastFrameSeconds() * 1000);
        else if (perSecond)
            std::snprintf(rate, sizeof rate, "%.1f fps (last frame %.0f ms)", *perSecond,
                          view_->LastFrameSeconds() * 1000);
        else
            std::snprintf(rate, sizeof rate, "-- fps (last frame %.0f ms)", view_->LastFrameSeconds() * 1000);
        text = rate;
    } else {
        text = "-- fps";
    }
    // A moving picture drawn with fewer pixels says so.
    if (view_->ShownDetail() == FrameDetail::HalfPixels) text += ", shown at half the pixels";
    if (view_->ShownDetail() == FrameDetail::QuarterPixels) text += ", shown at a quarter of the pixels";
    // Object mode shows the rate and detail only, without rooms, camera or counts.
    if (objectMode_) return text;
    const auto room = view_->RoomUnderPointer();
    text += room ? "  |  room " + std::to_string(*room) : "  |  no room under the pointer";
    if (const auto& point = view_->PointUnderPointer()) text += " at " + PointText(*point);
    text +=
        "  |  eye " + PointText(world_render::Eye(view_->Camera())) + ", target " + PointText(view_->Camera().focus);
    // The counts are computed by the session on the first status line with a level.
    return text + "  |  " + DescribeCounts(session_->Counts());
}

void LevelViewWindow::UpdateStatus() {
    std::string text;
    // A draw failure takes the whole line, then the no-level text, and the full status otherwise.
    if (!view_->Failure().empty()) {
        text = "Cannot draw: " + view_->Failure();
    } else if (!session_->HasLevel()) {
        text = "No level: open one with File > Open Source in the main window.";
    } else {
        text = ViewStatus();
        std::vector<std::string> parts;
        for (const auto& tool : tools_) tool->AddStatus(parts);
        if (!view_->DrawnInPart().empty()) parts.push_back(view_->DrawnInPart());
        if (!session_->Problems().empty()) {
            const std::size_t count = session_->Problems().Lines().size();
            // E.g. one line gives 1 problem (View > Problems).
            parts.push_back(std::to_string(count) + (count == 1 ? " problem" : " problems") + " (View > Problems)");
        }
        for (const std::string& part : parts) text += "  |  " + part;
    }
    // A pending notice goes before whatever line was built.
    if (!notice_.empty()) text = notice_ + "  |  " + text;
    text = ShownText(text);
    // Unchanged text skips the relabel and the height check, which run each time the pointer
    // moves.
    if (text == statusText_) return;
    statusText_ = text;
    status_->copy_label(statusText_.c_str());
    status_->redraw();
    FitStatus(false);
}

int LevelViewWindow::StatusHeightNeeded() const {
    // The label is drawn within the frame, 3 pixels in from each side.
    const int frame = Fl::box_dw(status_->box());
    int width = std::max(w() - frame - 6, 1), height = 0;
    // The display must be open before fonts can be measured, e.g. before the window is first
    // shown.
    fl_open_display();
    fl_font(status_->labelfont(), kStatusSize);
    fl_measure(statusText_.c_str(), width, height, 0);
    // fl_measure wraps the text at the width; lines are rounded up and held to 1 to 4. E.g. line
    // height 14 and measured height 30 give 3 lines.
    const int lines = std::clamp((height + fl_height() - 1) / std::max(fl_height(), 1), 1, kMostStatusLines);
    return std::max(kStatusHeight, lines * fl_height() + Fl::box_dh(status_->box()) + 4);
}

void LevelViewWindow::FitStatus(bool mayShrink) {
    // The status line grows as its text needs and shrinks only when the
    // window's width or the level changes: the text changes as the pointer
    // moves, and the view should not jump with it.
    const int needed = StatusHeightNeeded();
    // E.g. needing 22 while 36 high, with no shrink allowed, keeps 36.
    if (needed == statusHeight_ || (needed < statusHeight_ && !mayShrink)) return;
    statusHeight_ = needed;
    // Laid out once the event at hand is done: the status often changes
    // while the view draws or reads its picture, whose size must hold.
    if (!Fl::has_timeout(StatusResized, this)) Fl::add_timeout(0.0, StatusResized, this);
}

void LevelViewWindow::StatusResized(void* data) {
    // PanelsChanged places the status at statusHeight_ and the view and panels around it.
    static_cast<LevelViewWindow*>(data)->PanelsChanged();
}

void LevelViewWindow::resize(int x, int y, int width, int height) {
    // Only a change of width rewraps the text, so only it lets the status shrink.
    const bool wider = width != w();
    Fl_Double_Window::resize(x, y, width, height);
    // FitStatus runs after the base resize, so it measures the new width.
    if (wider) FitStatus(true);
}

}  // namespace level_view
