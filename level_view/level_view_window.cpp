#include "level_view_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Help_View.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "base/angles.h"
#include "file_output/same_file.h"
#include "key_help.h"
#include "room_focus.h"
#include "screenshot.h"
#include "square_tints.h"
#include "text_output/terminal_text.h"
#include "ui/message_box.h"
#include "ui/save_dialog.h"
#include "view_as_command.h"

namespace level_view {

namespace {

constexpr int kMenuHeight = 25;
constexpr int kStatusHeight = 22;
constexpr int kKeysWidth = 250;
constexpr int kDetailsWidth = 300;
constexpr int kListsWidth = 520;
constexpr int kLegendHeight = 20;
constexpr int kMapHeight = 280;
constexpr int kObjectsWidth = 280;
constexpr int kStartWidth = 1024, kStartHeight = 768;
constexpr std::size_t kMostProblemsListed = 20;
constexpr double kNoticeSeconds = 8.0;

// What each menu entry does; the entry's user data.
enum class Command {
    Export,
    Rooms,
    StaticMeshes,
    Items,
    Sprites,
    Alternate,
    Textures,
    Wireframe,
    SmoothMagnification,
    AnimateItems,
    Frame,
    Details,
    Lists,
    FocusRoom,
    FocusDeeper,
    FocusShallower,
    Openings,
    Markers,
    SquareKinds,
    RoomMapPanel,
    SquareTool,
    Measure,
    CopyView,
    FieldOfView,
    Objects,
    Keys,
    SavePicture,
    Pages,
    Sounds,
    Problems,
    Close
};

struct Entry {
    const char* path;
    int shortcut;
    Command command;
    int flags;
};

const Entry kEntries[] = {
    {"File/Export as glTF...", FL_CTRL + 'e', Command::Export, FL_MENU_DIVIDER},
    {"File/Close", FL_CTRL + 'w', Command::Close, 0},
    {"View/Rooms", '1', Command::Rooms, FL_MENU_TOGGLE | FL_MENU_VALUE},
    {"View/Static meshes", '2', Command::StaticMeshes, FL_MENU_TOGGLE | FL_MENU_VALUE},
    {"View/Items", '3', Command::Items, FL_MENU_TOGGLE | FL_MENU_VALUE},
    {"View/Sprites", 0, Command::Sprites, FL_MENU_TOGGLE | FL_MENU_VALUE},
    {"View/Alternate rooms", '4', Command::Alternate, FL_MENU_TOGGLE | FL_MENU_DIVIDER},
    {"View/Textures", '5', Command::Textures, FL_MENU_TOGGLE | FL_MENU_VALUE},
    {"View/Wireframe", '6', Command::Wireframe, FL_MENU_TOGGLE},
    {"View/Smooth magnification", '8', Command::SmoothMagnification, FL_MENU_TOGGLE | FL_MENU_DIVIDER},
    {"View/Animate items", '7', Command::AnimateItems, FL_MENU_TOGGLE | FL_MENU_DIVIDER},
    {"View/Frame level", 'f', Command::Frame, 0},
    {"View/Details", 'i', Command::Details, FL_MENU_TOGGLE | FL_MENU_VALUE},
    {"View/Lists", 'l', Command::Lists, FL_MENU_TOGGLE},
    {"View/Only this room", 'o', Command::FocusRoom, FL_MENU_TOGGLE},
    {"View/Focus one opening further", '+', Command::FocusDeeper, 0},
    {"View/Focus one opening nearer", '-', Command::FocusShallower, 0},
    {"View/Openings", 0, Command::Openings, FL_MENU_TOGGLE | FL_MENU_DIVIDER},
    {"View/Markers/Cameras", 0, Command::Markers, FL_MENU_TOGGLE},
    {"View/Markers/Sinks", 0, Command::Markers, FL_MENU_TOGGLE},
    {"View/Markers/Flyby paths", 0, Command::Markers, FL_MENU_TOGGLE},
    {"View/Markers/Sound sources", 0, Command::Markers, FL_MENU_TOGGLE},
    {"View/Markers/Lights", 0, Command::Markers, FL_MENU_TOGGLE},
    {"View/Markers/AI objects", 0, Command::Markers, FL_MENU_TOGGLE},
    {"View/Square kinds", 't', Command::SquareKinds, FL_MENU_TOGGLE},
    {"View/Square tool", 'g', Command::SquareTool, FL_MENU_TOGGLE},
    {"View/Room map", 'r', Command::RoomMapPanel, FL_MENU_TOGGLE},
    {"View/Measure", 'm', Command::Measure, FL_MENU_TOGGLE},
    {"View/Copy view as command", FL_CTRL + FL_SHIFT + 'c', Command::CopyView, 0},
    // Tab itself is taken before the menu sees it (LevelViewWindow::handle).
    {"View/Objects", 0, Command::Objects, FL_MENU_TOGGLE},
    {"View/Keys", 'h', Command::Keys, FL_MENU_TOGGLE | FL_MENU_DIVIDER},
    {"View/Field of view/40\u00b0", 0, Command::FieldOfView, FL_MENU_RADIO},
    {"View/Field of view/60\u00b0", 0, Command::FieldOfView, FL_MENU_RADIO | FL_MENU_VALUE},
    {"View/Field of view/75\u00b0", 0, Command::FieldOfView, FL_MENU_RADIO},
    {"View/Field of view/90\u00b0", 0, Command::FieldOfView, FL_MENU_RADIO | FL_MENU_DIVIDER},
    {"View/Save picture", FL_F + 12, Command::SavePicture, 0},
    {"View/Texture Pages...", 0, Command::Pages, 0},
    {"View/Sounds...", 0, Command::Sounds, 0},
    {"View/Problems...", 0, Command::Problems, 0},
};

// The window fits the screen's work area.
void StartSize(int* width, int* height) {
    int x = 0, y = 0, w = 0, h = 0;
    Fl::screen_work_area(x, y, w, h);
    *width = std::min(kStartWidth, w > 0 ? w : kStartWidth);
    *height = std::min(kStartHeight, h > 0 ? h : kStartHeight);
}

int StartWidth() {
    int width = 0, height = 0;
    StartSize(&width, &height);
    return width;
}

int StartHeight() {
    int width = 0, height = 0;
    StartSize(&width, &height);
    return height;
}

}  // namespace

LevelViewWindow::LevelViewWindow() : Fl_Double_Window(StartWidth(), StartHeight(), "Level") {
    const int width = w(), height = h();
    menu_ = new Fl_Menu_Bar(0, 0, width, kMenuHeight);
    view_ = new LevelGlView(0, kMenuHeight, width, height - kMenuHeight - kStatusHeight);
    keys_ = new Fl_Box(width - kKeysWidth, kMenuHeight, kKeysWidth, height - kMenuHeight - kStatusHeight);
    keys_->box(FL_FLAT_BOX);
    keys_->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
    keys_->labelsize(13);
    keys_->label(kLevelViewKeys);
    keys_->hide();
    details_ =
        new Fl_Help_View(width - kDetailsWidth, kMenuHeight, kDetailsWidth, height - kMenuHeight - kStatusHeight);
    details_->textsize(12);
    details_->link(DetailsLinked);
    details_->hide();
    roomMap_ = new RoomMap(width - kDetailsWidth, height - kStatusHeight - kMapHeight, kDetailsWidth, kMapHeight);
    roomMap_->hide();
    roomMap_->onSquare = [this](const SquarePlace& place) { SelectSquare(place); };
    roomMap_->onRoom = [this](std::uint32_t room) { FollowLink("room:" + std::to_string(room)); };
    objects_ = new ObjectPanel(0, kMenuHeight, kObjectsWidth, height - kMenuHeight - kStatusHeight);
    objects_->hide();
    lists_ = new LevelLists(0, kMenuHeight, kListsWidth, height - kMenuHeight - kStatusHeight);
    lists_->hide();
    lists_->onChosen = [this](const ListEntry& entry, bool go) { ChooseEntry(entry, go); };
    objects_->onChosen = [this](const world::ObjectSummary& object) { ShowObject(object); };
    animationBar_ = new AnimationBar(0, kMenuHeight, width, playback_);
    animationBar_->hide();
    view_->onKey = [this](int key) {
        if (key == FL_Escape && (selectedSquare_ || selectedMarker_)) {
            ClearOtherSelection();
            SelectionChanged();
            return true;
        }
        return AnimationKey(key);
    };
    animationBar_->onChanged = [this] {
        PoseShownObject();
        KeepPlaying();
    };
    legend_ = new Fl_Group(0, height - kStatusHeight - kLegendHeight, width, kLegendHeight);
    {
        int x = 4;
        new Fl_Box(FL_NO_BOX, x, legend_->y(), 90, kLegendHeight, "Square kinds:");
        x += 94;
        for (std::size_t k = 0; k < kSquareKinds; ++k) {
            const KindColour colour = SquareKindColour(static_cast<SquareKind>(k));
            auto* swatch = new Fl_Box(FL_FLAT_BOX, x, legend_->y() + 4, 12, kLegendHeight - 8, nullptr);
            swatch->color(fl_rgb_color(static_cast<uchar>(colour.r * 255), static_cast<uchar>(colour.g * 255),
                                       static_cast<uchar>(colour.b * 255)));
            auto* name = new Fl_Box(FL_NO_BOX, x + 14, legend_->y(), 100, kLegendHeight,
                                    SquareKindName(static_cast<SquareKind>(k)));
            name->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
            name->labelsize(12);
            x += 120;
        }
    }
    legend_->end();
    legend_->resizable(nullptr);
    legend_->hide();
    status_ = new Fl_Box(0, height - kStatusHeight, width, kStatusHeight);
    status_->box(FL_THIN_DOWN_BOX);
    status_->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    status_->labelsize(12);
    end();
    resizable(view_);
    size_range(320, 240);
    callback(ClosePressed, this);
    BuildMenu();
    view_->onStatusChange = [this] { UpdateStatus(); };
    view_->onSelectionChange = [this] { SelectionChanged(); };
    view_->onClickTool = [this](int x, int y) { return ToolClick(x, y); };
    view_->onMeasuringEnded = [this] { CheckMenuEntry("View/Measure", false); };
    UpdateStatus();
}

LevelViewWindow::~LevelViewWindow() {
    Fl::remove_timeout(NoticeExpired, this);
    Fl::remove_timeout(PlayTick, this);
    pageBrowser_.reset();
    soundWindow_.reset();
    if (shown()) hide();
}

int LevelViewWindow::handle(int event) {
    if (const std::optional<int> answer = drops_.Handle(event)) return *answer;
    // The animation bar's keys, but for what is typed in the filter.
    if (event == FL_KEYBOARD && Fl::focus() != &objects_->Filter() && (Fl::event_state() & (FL_CTRL | FL_ALT)) == 0 &&
        AnimationKey(Fl::event_key()))
        return 1;
    // Tab switches between the level and its objects, wherever the focus.
    if (event == FL_KEYBOARD && Fl::event_key() == FL_Tab && (Fl::event_state() & (FL_CTRL | FL_ALT)) == 0) {
        ShowObjects(!objectMode_);
        return 1;
    }
    return Fl_Double_Window::handle(event);
}

void LevelViewWindow::BuildMenu() {
    for (const Entry& entry : kEntries)
        menu_->add(entry.path, entry.shortcut, MenuPicked, const_cast<Entry*>(&entry), entry.flags);
}

void LevelViewWindow::CheckMenuEntry(const std::string& path, bool on) {
    auto* entry = const_cast<Fl_Menu_Item*>(menu_->find_item(path.c_str()));
    if (entry == nullptr) return;
    if (on) {
        entry->set();
    } else {
        entry->clear();
    }
}

void LevelViewWindow::MenuPicked(Fl_Widget* widget, void* data) {
    auto* window = static_cast<LevelViewWindow*>(widget->window());
    const Fl_Menu_Item* item = window->menu_->mvalue();
    window->Run(static_cast<int>(static_cast<const Entry*>(data)->command), item != nullptr && item->value() != 0);
}

void LevelViewWindow::Run(int commandNumber, bool on) {
    world_render::ViewToggles toggles = view_->Toggles();
    switch (static_cast<Command>(commandNumber)) {
        case Command::Rooms:
            toggles.rooms = on;
            break;
        case Command::StaticMeshes:
            toggles.staticMeshes = on;
            break;
        case Command::Items:
            toggles.items = on;
            break;
        case Command::Sprites:
            toggles.sprites = on;
            break;
        case Command::Alternate:
            toggles.alternateRooms = on;
            break;
        case Command::Textures:
            toggles.textures = on;
            break;
        case Command::Wireframe:
            toggles.wireframe = on;
            break;
        case Command::SmoothMagnification:
            toggles.smoothMagnification = on;
            break;
        case Command::AnimateItems:
            AnimateItems(on);
            return;
        case Command::Frame:
            view_->FrameLevel();
            return;
        case Command::Details:
            ShowDetails(on);
            return;
        case Command::Lists:
            ShowLists(on);
            return;
        case Command::FocusRoom:
            FocusRoom(on);
            return;
        case Command::FocusDeeper:
            SetFocusDepth(focusDepth_ + 1);
            return;
        case Command::FocusShallower:
            SetFocusDepth(focusDepth_ - 1);
            return;
        case Command::Openings:
            ShowOpenings(on);
            return;
        case Command::Markers: {
            const Fl_Menu_Item* item = menu_->mvalue();
            for (std::size_t k = 0; k < kMarkerKinds && item != nullptr && item->label() != nullptr; ++k)
                if (std::string(item->label()) == MarkerKindName(static_cast<MarkerKind>(k)))
                    ShowMarkers(static_cast<MarkerKind>(k), on);
            return;
        }
        case Command::SquareKinds:
            ShowSquareKinds(on);
            return;
        case Command::SquareTool:
            SetSquareTool(on);
            return;
        case Command::RoomMapPanel:
            ShowRoomMap(on);
            return;
        case Command::Measure:
            view_->SetMeasuring(on);
            return;
        case Command::CopyView:
            CopyViewAsCommand();
            return;
        case Command::FieldOfView: {
            const Fl_Menu_Item* item = menu_->mvalue();
            if (item != nullptr && item->label() != nullptr) SetFieldOfView(std::strtof(item->label(), nullptr));
            return;
        }
        case Command::Objects:
            ShowObjects(on);
            return;
        case Command::Keys:
            ShowKeys(on);
            return;
        case Command::SavePicture:
            SavePicture();
            return;
        case Command::Pages:
            ShowPages();
            return;
        case Command::Export:
            ExportShownAs();
            return;
        case Command::Sounds:
            ShowSounds();
            return;
        case Command::Problems: {
            const std::vector<std::string> lines = problems_.Lines();
            std::string text = lines.empty() ? "The level view found nothing wrong with this level." : "";
            for (std::size_t line = 0; line < lines.size() && line < kMostProblemsListed; ++line)
                text += (line > 0 ? "\n" : "") + lines[line];
            ui::ShowMessageBox(text, "Level view", this);
            return;
        }
        case Command::Close:
            hide();
            return;
    }
    view_->SetToggles(toggles);
}

void LevelViewWindow::ShowKeys(bool shown) {
    if (shown) {
        keys_->show();
    } else {
        keys_->hide();
    }
    PlaceView();
}

void LevelViewWindow::PlaceView() {
    const int top = kMenuHeight, height = h() - kMenuHeight - kStatusHeight;
    const int left = objects_->visible() ? kObjectsWidth : lists_->visible() ? kListsWidth : 0;
    const bool column = details_->visible() || roomMap_->visible();
    const int right = (keys_->visible() ? kKeysWidth : 0) + (column ? kDetailsWidth : 0);
    const int bar = animationBar_->visible() ? AnimationBar::kHeight : 0;
    const int legend = legend_->visible() ? kLegendHeight : 0;
    const int width = std::max(w() - left - right, 1);
    if (objects_->visible()) objects_->resize(0, top, kObjectsWidth, height);
    if (lists_->visible()) lists_->resize(0, top, kListsWidth, height);
    if (keys_->visible()) keys_->resize(w() - kKeysWidth, top, kKeysWidth, height);
    const int map = roomMap_->visible() ? std::min(kMapHeight, height / 2) : 0;
    if (details_->visible()) details_->resize(w() - right, top, kDetailsWidth, height - map);
    if (map > 0) roomMap_->resize(w() - right, top + height - map, kDetailsWidth, map);
    if (bar > 0) animationBar_->resize(left, top + height - bar, width, bar);
    if (legend > 0) legend_->resize(left, top + height - bar - legend, width, legend);
    view_->resize(left, top, width, std::max(height - bar - legend, 1));
    // The group resizes its children from the sizes it remembers.
    init_sizes();
    redraw();
}

void LevelViewWindow::ShowPages() {
    if (!pageBrowser_) pageBrowser_ = std::make_unique<PageBrowser>();
    if (!hasLevel_ || !source_.prepare) {
        notice_ = "No texture pages: no level is shown.";
        UpdateStatus();
        return;
    }
    const world_render::PreparedLevel level = source_.prepare(world::LevelPart{});
    pageBrowser_->ShowPages(level.world, level.pages,
                            "Texture pages - " + std::filesystem::path(levelPath_).filename().string());
}

void LevelViewWindow::ExportShownAs() {
    ui::SaveDialog dialog;
    dialog.Title = "Export as glTF";
    dialog.Filter = "glTF binary (*.glb)|*.glb|glTF with files beside it (*.gltf)|*.gltf";
    const std::string stem = std::filesystem::path(levelPath_).stem().string();
    dialog.StartName =
        shownObject_ && objectMode_
            ? stem + (shownObject_->kind == world::ObjectSummary::Kind::Moveable ? "_moveable_" : "_static_") +
                  std::to_string(shownObject_->index) + ".glb"
            : stem + ".glb";
    if (dialog.Execute()) ExportShown(dialog.FileName());
}

void LevelViewWindow::ExportShown(const std::string& path) {
    if (!hasLevel_ || !source_.exportModel) {
        notice_ = "Nothing to export: no level is shown.";
    } else if (file_output::IsSameFile(path, levelPath_)) {
        notice_ = "Cannot export: the model would replace the level itself.";
    } else {
        world::LevelPart part;
        std::string what = "the level";
        if (objectMode_ && shownObject_) {
            part = world::LevelPart{shownObject_->kind, shownObject_->index, {}};
            what = DescribeObject(*shownObject_);
        }
        notice_ = "Exporting " + what + "...";
        UpdateStatus();
        Fl::flush();
        std::string error;
        notice_ = source_.exportModel(part, path, &error)
                      ? "Exported " + what + " as " + text_output::TerminalText(path)
                      : "Cannot export " + what + ": " + text_output::TerminalText(error);
    }
    ShowNotice(notice_);
}

void LevelViewWindow::ShowSounds() {
    if (!soundWindow_) soundWindow_ = std::make_unique<SoundWindow>();
    ProblemList problems;
    std::vector<std::vector<std::uint8_t>> samples;
    if (hasLevel_ && source_.sounds) samples = source_.sounds(&problems);
    soundWindow_->ShowSamples(std::move(samples), problems.Lines(),
                              "Sounds - " + std::filesystem::path(levelPath_).filename().string());
}

std::string LevelViewWindow::CopyViewAsCommand() {
    if (!hasLevel_ || objectMode_) {
        ShowNotice(objectMode_ ? "Copy view as command copies the level's view: press Tab to see the level."
                               : "Nothing to copy: no level is shown.");
        return {};
    }
    const std::string command = ViewAsCommand(levelPath_, view_->Camera(), view_->w(), view_->h());
    Fl::copy(command.c_str(), static_cast<int>(command.size()), 1);
    ShowNotice("Copied the view as a command");
    return command;
}

void LevelViewWindow::SetFieldOfView(float degrees) {
    if (!(degrees > 0 && degrees < 180)) return;
    world_render::ViewCamera camera = view_->Camera();
    camera.fovY = base::DegreesToRadians(degrees);
    view_->SetCamera(camera);
    const std::string wanted = std::to_string(static_cast<int>(std::lround(degrees)));
    for (int entry = 0; entry < menu_->size(); ++entry) {
        Fl_Menu_Item* item = const_cast<Fl_Menu_Item*>(&menu_->menu()[entry]);
        if (item->label() == nullptr || (item->flags & FL_MENU_RADIO) == 0) continue;
        if (std::string(item->label()).rfind(wanted + "\u00b0", 0) == 0) item->setonly();
    }
}

void LevelViewWindow::ShowNotice(const std::string& text) {
    notice_ = text;
    Fl::remove_timeout(NoticeExpired, this);
    Fl::add_timeout(kNoticeSeconds, NoticeExpired, this);
    UpdateStatus();
}

void LevelViewWindow::SavePicture() {
    const std::vector<std::uint32_t> pixels = view_->FramePixels();
    const int width = view_->w(), height = view_->h();
    std::string savedAs, error;
    if (!hasLevel_ || pixels.empty()) {
        notice_ = "Nothing to save: no level is drawn.";
    } else if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        notice_ = "Nothing to save: the view has not been drawn at its size yet.";
    } else if (SaveScreenshot(levelPath_, width, height, pixels, &savedAs, &error)) {
        notice_ = "Saved the view as " + text_output::TerminalText(savedAs);
    } else {
        notice_ = "Cannot save the view: " + text_output::TerminalText(error);
    }
    ShowNotice(notice_);
}

void LevelViewWindow::NoticeExpired(void* data) {
    auto* window = static_cast<LevelViewWindow*>(data);
    window->notice_.clear();
    window->UpdateStatus();
}

void LevelViewWindow::ShowLevel(world_render::PreparedLevel level, const std::string& name, LevelSource source) {
    // A new level is shown as a level, its objects listed afresh.
    ShowObjects(false);
    source_ = std::move(source);
    shownObject_.reset();
    objects_->SetObjects(source_.objects);
    lists_->Clear();
    listsFilled_ = false;
    listing_.reset();
    roomMap_->SetRoom(nullptr, 0);
    hidden_.reset();
    groupsOn_.clear();
    selectedSquare_.reset();
    selectedMarker_.reset();
    focused_ = false;
    focusedRooms_.clear();
    CheckMenuEntry("View/Only this room", false);
    // The pages shown are those of the level shown.
    if (pageBrowser_ && pageBrowser_->shown()) ShowPages();
    if (soundWindow_ && soundWindow_->shown()) ShowSounds();
    hasLevel_ = !name.empty();
    levelPath_ = name;
    // A name may hold any bytes; a title takes UTF-8 text only.
    caption_ =
        hasLevel_ ? "Level - " + text_output::TerminalText(std::filesystem::path(name).filename().string()) : "Level";
    label(caption_.c_str());
    if (!shown()) {
        show();
        wait_for_expose();
    }
    problems_ = std::move(level.problems);
    counts_ = world::CountWorld(level.world);
    std::string error;
    view_->ShowLevel(std::move(level.world), level.pages, &problems_, &error);
    if (itemsAnimated_) AnimateItems(true);
    if (listsWanted_) ShowLists(true);
    UpdateOpenings();
    UpdateMarkers();
    MakeGroupEntries();
    Fl::focus(view_);
    UpdateStatus();
    show();  // raised when it was open already
}

void LevelViewWindow::hide() {
    Fl::remove_timeout(PlayTick, this);
    playback_.SetPlaying(false);
    if (pageBrowser_) pageBrowser_->hide();
    if (soundWindow_) soundWindow_->hide();
    view_->ReleaseGl();
    Fl_Double_Window::hide();
}

void LevelViewWindow::ClosePressed(Fl_Widget*, void* data) {
    // Escape closes nothing here: it is too easily pressed while flying.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    static_cast<LevelViewWindow*>(data)->hide();
}

std::string LevelViewWindow::StatusText() const {
    return statusText_;
}

void LevelViewWindow::UpdateStatus() {
    std::string text;
    if (!view_->Failure().empty()) {
        text = "Cannot draw: " + view_->Failure();
    } else if (!hasLevel_) {
        text = "No level: open one with File > Open Source in the main window.";
    } else {
        if (view_->LastFrameSeconds() > 0) {
            char rate[48];
            if (view_->Idle())
                std::snprintf(rate, sizeof rate, "idle, last frame %.0f ms", view_->LastFrameSeconds() * 1000);
            else
                std::snprintf(rate, sizeof rate, "%.1f fps (%.0f ms)", 1.0 / view_->LastFrameSeconds(),
                              view_->LastFrameSeconds() * 1000);
            text = rate;
        } else {
            text = "-- fps";
        }
        if (objectMode_) {
            text += shownObject_ ? "  |  " + DescribeObject(*shownObject_) : "  |  choose an object from the list";
        } else {
            const auto room = view_->RoomUnderPointer();
            text += room ? "  |  room " + std::to_string(*room) : "  |  no room under the pointer";
            if (const auto& point = view_->PointUnderPointer()) text += " at " + PointText(*point);
            text += "  |  eye " + PointText(world_render::Eye(view_->Camera())) + ", target " +
                    PointText(view_->Camera().focus);
            const Measurement& measured = view_->Measured();
            if (measured.Done()) {
                text += "  |  distance " + measured.Distance();
            } else if (view_->Measuring()) {
                text += measured.Begun() ? "  |  measuring: click the second point"
                                         : "  |  measuring: click the first point";
            }
            text += "  |  " + DescribeCounts(counts_);
        }
        if (view_->Toggles().alternateRooms) text += "  |  alternate state";
        if (focused_ && !objectMode_) text += "  |  " + DescribeFocus(focusRoom_, focusDepth_, focusedRooms_);
        if (!view_->DrawnInPart().empty()) text += "  |  " + view_->DrawnInPart();
        if (!problems_.empty()) {
            const std::size_t count = problems_.Lines().size();
            text += "  |  " + std::to_string(count) + (count == 1 ? " problem" : " problems") + " (View > Problems)";
        }
    }
    if (!notice_.empty()) text = notice_ + "  |  " + text;
    if (text == statusText_) return;
    statusText_ = text;
    status_->copy_label(statusText_.c_str());
    status_->redraw();
}

}  // namespace level_view
