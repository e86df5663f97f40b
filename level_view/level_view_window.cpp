#include "level_view_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Help_View.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/text_output/terminal_text.h"
#include "file_output/same_file.h"
#include "base/angles.h"
#include "alternate_groups.h"
#include "key_help.h"
#include "square_tints.h"
#include "marker_details.h"
#include "room_focus.h"
#include "selection_details.h"
#include "view_as_command.h"
#include "screenshot.h"
#include "ui/message_box.h"
#include "ui/save_dialog.h"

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
// Animations move on at the display's pace, about 60 times a second.
constexpr double kPlayStep = 1.0 / 60.0;

// What each menu entry does; the entry's user data.
enum class Command {
    Export,
    Rooms,
    StaticMeshes,
    Items,
    Alternate,
    Textures,
    Wireframe,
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
    {"View/Alternate rooms", '4', Command::Alternate, FL_MENU_TOGGLE | FL_MENU_DIVIDER},
    {"View/Textures", '5', Command::Textures, FL_MENU_TOGGLE | FL_MENU_VALUE},
    {"View/Wireframe", '6', Command::Wireframe, FL_MENU_TOGGLE | FL_MENU_DIVIDER},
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
    details_ = new Fl_Help_View(width - kDetailsWidth, kMenuHeight, kDetailsWidth, height - kMenuHeight - kStatusHeight);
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
    view_->onMeasuringEnded = [this] {
        if (Fl_Menu_Item* entry = const_cast<Fl_Menu_Item*>(menu_->find_item("View/Measure"))) entry->clear();
    };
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
        case Command::Alternate:
            toggles.alternateRooms = on;
            break;
        case Command::Textures:
            toggles.textures = on;
            break;
        case Command::Wireframe:
            toggles.wireframe = on;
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
    const world_render::PreparedLevel level = source_.prepare(world_render::LevelPart{});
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
        gltf_export::ExportedPart part;
        std::string what = "the level";
        if (objectMode_ && shownObject_) {
            const bool moveable = shownObject_->kind == world::ObjectSummary::Kind::Moveable;
            part = gltf_export::ExportedPart{
                moveable ? gltf_export::ExportedPart::Kind::Moveable : gltf_export::ExportedPart::Kind::Static,
                shownObject_->index};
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

bool LevelViewWindow::AnimationKey(int key) {
    if (!objectMode_ || !animationBar_->visible()) return false;
    switch (key) {
        case ' ':
            playback_.SetPlaying(!playback_.Playing());
            break;
        case FL_Left:
            playback_.Step(-1);
            break;
        case FL_Right:
            playback_.Step(1);
            break;
        case FL_Home:
            playback_.First();
            break;
        case FL_End:
            playback_.Last();
            break;
        default:
            return false;
    }
    animationBar_->Refresh();
    PoseShownObject();
    KeepPlaying();
    return true;
}

void LevelViewWindow::PoseShownObject() {
    if (!objectMode_ || shownAnimations_.clips.empty() || playback_.Clip() >= shownAnimations_.clips.size()) return;
    world::PoseAtTick(shownAnimations_, playback_.Clip(), playback_.Tick(), poseScratch_, pose_);
    // The moveable stands alone as item 0, at the origin and unturned.
    view_->PlaceItem(0, pose_);
}

void LevelViewWindow::AnimateItems(bool on) {
    if (Fl_Menu_Item* entry = const_cast<Fl_Menu_Item*>(menu_->find_item("View/Animate items"))) {
        if (on) {
            entry->set();
        } else {
            entry->clear();
        }
    }
    if (!on && itemsAnimated_ && !objectMode_) PlaceItems(true);
    itemsAnimated_ = on;
    itemAnimation_ = world::ItemAnimation{};
    itemSeconds_ = 0;
    if (!on || !source_.animations || objectMode_) return;
    itemAnimation_ = world::ItemAnimation(view_->ShownWorld(), source_.animations);
    KeepPlaying();
}

void LevelViewWindow::PlaceItems(bool atRest) {
    const auto place = [this](std::size_t item, const std::vector<world::Affine>& parts) {
        view_->PlaceItem(item, parts);
    };
    if (atRest) {
        itemAnimation_.PlaceAtRest(view_->ShownWorld(), place);
    } else {
        itemAnimation_.PlaceAt(view_->ShownWorld(), itemSeconds_, place);
    }
}

void LevelViewWindow::PlayOn(double seconds) {
    if (objectMode_ && playback_.Playing()) {
        playback_.Advance(seconds);
        PoseShownObject();
        animationBar_->Refresh();
    }
    if (itemsAnimated_ && !objectMode_ && !itemAnimation_.empty()) {
        itemSeconds_ += seconds;
        PlaceItems(false);
    }
}

void LevelViewWindow::KeepPlaying() {
    const bool playing =
        (objectMode_ && playback_.Playing()) || (itemsAnimated_ && !objectMode_ && !itemAnimation_.empty());
    if (!playing || Fl::has_timeout(PlayTick, this)) return;
    lastTick_ = std::chrono::steady_clock::now();
    Fl::add_timeout(kPlayStep, PlayTick, this);
}

void LevelViewWindow::PlayTick(void* data) {
    auto* window = static_cast<LevelViewWindow*>(data);
    const auto now = std::chrono::steady_clock::now();
    window->PlayOn(std::chrono::duration<double>(now - window->lastTick_).count());
    window->lastTick_ = now;
    const bool playing = (window->objectMode_ && window->playback_.Playing()) ||
                         (window->itemsAnimated_ && !window->objectMode_ && !window->itemAnimation_.empty());
    // Nothing is drawn while nothing plays.
    if (playing) Fl::repeat_timeout(kPlayStep, PlayTick, data);
}

void LevelViewWindow::ShowSounds() {
    if (!soundWindow_) soundWindow_ = std::make_unique<SoundWindow>();
    ProblemList problems;
    std::vector<std::vector<std::uint8_t>> samples;
    if (hasLevel_ && source_.sounds) samples = source_.sounds(&problems);
    soundWindow_->ShowSamples(std::move(samples), problems.Lines(),
                              "Sounds - " + std::filesystem::path(levelPath_).filename().string());
}

void LevelViewWindow::ShowObjects(bool shown) {
    if (shown == objectMode_) return;
    objectMode_ = shown;
    if (Fl_Menu_Item* entry = const_cast<Fl_Menu_Item*>(menu_->find_item("View/Objects"))) {
        if (shown) {
            entry->set();
        } else {
            entry->clear();
        }
    }
    if (shown) {
        levelCamera_ = view_->Camera();
        lists_->hide();
        objects_->show();
        PlaceView();
        objects_->Filter().take_focus();
        if (shownObject_) ShowObject(*shownObject_);
    } else {
        objects_->hide();
        animationBar_->hide();
        playback_.SetPlaying(false);
        PlaceView();
        if (hasLevel_ && source_.prepare) {
            view_->SetCamera(levelCamera_);
            ShowWholeLevel();
        }
        if (listsWanted_) ShowLists(true);
        Fl::focus(view_);
    }
    UpdateMarkers();
    SelectionChanged();
}

void LevelViewWindow::ShowObject(const world::ObjectSummary& object) {
    shownObject_ = object;
    if (!source_.prepare) return;
    const world_render::LevelPart part{object.kind == world::ObjectSummary::Kind::Moveable
                                           ? world_render::LevelPart::Kind::Moveable
                                           : world_render::LevelPart::Kind::Static,
                                       object.index};
    world_render::PreparedLevel alone = source_.prepare(part);
    std::string error;
    view_->ShowLevel(std::move(alone.world), alone.pages, nullptr, &error);
    // A moveable's animations, to play in the bar under the view.
    shownAnimations_ = object.kind == world::ObjectSummary::Kind::Moveable && source_.animations
                           ? source_.animations(object.index)
                           : world::MoveableAnimations{};
    std::vector<ClipTiming> timings;
    std::vector<std::string> labels;
    for (std::size_t c = 0; c < shownAnimations_.clips.size(); ++c) {
        const world::AnimationClip& clip = shownAnimations_.clips[c];
        ClipTiming timing{clip.LastTick(), std::nullopt, 0};
        world::ClipTick next;
        if (world::FollowingTick(shownAnimations_, c, &next)) {
            timing.nextClip = next.clip;
            timing.nextTick = next.tick;
        }
        timings.push_back(timing);
        labels.push_back(std::to_string(clip.index) + " \u00b7 state " + std::to_string(clip.state) + " \u00b7 " +
                         std::to_string(clip.LastTick() + 1) + " frames");
    }
    playback_.SetClips(std::move(timings));
    animationBar_->SetClips(labels);
    if (labels.empty()) {
        animationBar_->hide();
    } else {
        animationBar_->show();
    }
    PlaceView();
    UpdateStatus();
}

void LevelViewWindow::ShowDetails(bool wanted) {
    detailsWanted_ = wanted;
    if (Fl_Menu_Item* entry = const_cast<Fl_Menu_Item*>(menu_->find_item("View/Details"))) {
        if (wanted) {
            entry->set();
        } else {
            entry->clear();
        }
    }
    SelectionChanged();
}

bool LevelViewWindow::DetailsShown() const {
    return details_->visible() != 0;
}

Fl_Widget& LevelViewWindow::Details() {
    return *details_;
}

std::string LevelViewWindow::DetailsHtml() const {
    return details_->value() != nullptr ? details_->value() : "";
}

void LevelViewWindow::ChooseEntry(const ListEntry& entry, bool go) {
    // What stands around a point, to go to it.
    const auto around = [](const world::Vec3& point) {
        world::Bounds box;
        box.Add(point - world::Vec3{1024, 1024, 1024});
        box.Add(point + world::Vec3{1024, 1024, 1024});
        return box;
    };
    if (entry.target) {
        view_->Select(*entry.target);
        if (go) view_->FrameHit(*entry.target);
    } else if (entry.square) {
        if (!SelectSquare(*entry.square) || !go || Hidden() == nullptr) return;
        world::Bounds box;
        for (const LineSegment& line : SquareOutline(*Hidden(), view_->ShownWorld(), *entry.square)) box.Add(line.from);
        if (!box.empty()) view_->FrameBounds(around((box.min + box.max) * 0.5f));
    } else if (entry.marker) {
        // A marker of a kind not shown is shown first.
        if (!markersShown_[static_cast<std::size_t>(entry.marker->kind)]) ShowMarkers(entry.marker->kind, true);
        if (!SelectMarker(*entry.marker) || !go) return;
        for (const MarkerShape& shape : markerShapes_)
            if (shape.ref == *entry.marker) view_->FrameBounds(around(shape.place));
    }
}

void LevelViewWindow::ShowLists(bool shown) {
    listsWanted_ = shown;
    if (Fl_Menu_Item* entry = const_cast<Fl_Menu_Item*>(menu_->find_item("View/Lists"))) {
        if (shown) {
            entry->set();
        } else {
            entry->clear();
        }
    }
    const bool visible = shown && !objectMode_;
    if (visible && !listsFilled_) {
        if (const world::LevelListing* listing = Listing()) lists_->SetListing(*listing, view_->ShownWorld());
        if (const world::HiddenData* hidden = Hidden()) lists_->SetHidden(*hidden);
        listsFilled_ = true;
    }
    if (visible) {
        lists_->show();
        lists_->ShowSelection(view_->Selected() ? &*view_->Selected() : nullptr);
    } else {
        lists_->hide();
    }
    PlaceView();
    if (visible) lists_->Filter().take_focus();
}

const world::LevelListing* LevelViewWindow::Listing() {
    if (!listing_ && hasLevel_ && source_.listing && !objectMode_) listing_ = source_.listing(view_->ShownWorld());
    return listing_ ? &*listing_ : nullptr;
}

const world::HiddenData* LevelViewWindow::Hidden() {
    if (!hidden_ && hasLevel_ && source_.hiddenData) hidden_ = source_.hiddenData();
    return hidden_ ? &*hidden_ : nullptr;
}

void LevelViewWindow::SetSquareTool(bool on) {
    squareTool_ = on;
    if (Fl_Menu_Item* entry = const_cast<Fl_Menu_Item*>(menu_->find_item("View/Square tool"))) {
        if (on) {
            entry->set();
        } else {
            entry->clear();
        }
    }
    UpdateStatus();
}

bool LevelViewWindow::ToolClick(int x, int y) {
    if (squareTool_) {
        const std::optional<world::RayHit> hit = view_->PickAt(x, y);
        const world::HiddenData* hidden = Hidden();
        std::optional<SquarePlace> place;
        if (hit && hidden != nullptr) place = SquareAt(*hidden, view_->ShownWorld(), hit->room, hit->point);
        if (place) {
            SelectSquare(*place);
        } else {
            ShowNotice("No square there: click a floor or ceiling of a room.");
        }
        return true;
    }
    if (const std::optional<MarkerRef> marker = MarkerAt(x, y)) return SelectMarker(*marker);
    return false;
}

void LevelViewWindow::ClearOtherSelection() {
    selectedSquare_.reset();
    selectedMarker_.reset();
    view_->SetMarkLines({});
}

bool LevelViewWindow::SelectSquare(const SquarePlace& place) {
    const world::HiddenData* hidden = Hidden();
    std::vector<LineSegment> outline;
    if (hidden != nullptr) outline = SquareOutline(*hidden, view_->ShownWorld(), place);
    ClearOtherSelection();
    if (!outline.empty()) selectedSquare_ = place;
    view_->SetMarkLines(std::move(outline));
    selectingOther_ = true;
    view_->Select(std::nullopt);
    selectingOther_ = false;
    SelectionChanged();
    return selectedSquare_.has_value();
}

void LevelViewWindow::SwitchAlternateGroup(std::uint8_t group, bool on) {
    if (on) {
        groupsOn_.insert(group);
    } else {
        groupsOn_.erase(group);
    }
    const std::string path = "View/Alternate groups/Group " + std::to_string(group);
    if (Fl_Menu_Item* entry = const_cast<Fl_Menu_Item*>(menu_->find_item(path.c_str()))) {
        if (on) {
            entry->set();
        } else {
            entry->clear();
        }
    }
    ShowWholeLevel();
}

void LevelViewWindow::GroupPicked(Fl_Widget* widget, void* data) {
    auto* window = static_cast<LevelViewWindow*>(widget->window());
    const Fl_Menu_Item* item = window->menu_->mvalue();
    window->SwitchAlternateGroup(static_cast<std::uint8_t>(reinterpret_cast<std::uintptr_t>(data)),
                                 item != nullptr && item->value() != 0);
}

void LevelViewWindow::MakeGroupEntries() {
    if (const int at = menu_->find_index("View/Alternate groups"); at >= 0) menu_->clear_submenu(at);
    const world::HiddenData* hidden = hasLevel_ ? Hidden() : nullptr;
    const std::vector<std::uint8_t> groups =
        hidden != nullptr ? AlternateGroups(view_->ShownWorld(), *hidden) : std::vector<std::uint8_t>{};
    if (groups.empty()) {
        menu_->add("View/Alternate groups/(none in this level)", 0, nullptr, nullptr, FL_MENU_INACTIVE);
        return;
    }
    for (std::uint8_t group : groups)
        menu_->add(("View/Alternate groups/Group " + std::to_string(group)).c_str(), 0, GroupPicked,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(group)), FL_MENU_TOGGLE);
}

void LevelViewWindow::ShowMarkers(MarkerKind kind, bool on) {
    markersShown_[static_cast<std::size_t>(kind)] = on;
    const std::string path = std::string("View/Markers/") + MarkerKindName(kind);
    if (Fl_Menu_Item* entry = const_cast<Fl_Menu_Item*>(menu_->find_item(path.c_str()))) {
        if (on) {
            entry->set();
        } else {
            entry->clear();
        }
    }
    UpdateMarkers();
}

void LevelViewWindow::ShowSquareKinds(bool on) {
    squareKindsShown_ = on;
    if (Fl_Menu_Item* entry = const_cast<Fl_Menu_Item*>(menu_->find_item("View/Square kinds"))) {
        if (on) {
            entry->set();
        } else {
            entry->clear();
        }
    }
    UpdateMarkers();
}

void LevelViewWindow::UpdateMarkers() {
    markerShapes_.clear();
    const bool any = std::find(markersShown_.begin(), markersShown_.end(), true) != markersShown_.end();
    const world::HiddenData* hidden = (any || squareKindsShown_) && !objectMode_ ? Hidden() : nullptr;
    std::vector<LevelGlView::LineGroup> groups;
    const bool legend = squareKindsShown_ && hidden != nullptr;
    if (legend) {
        auto tints = SquareTintLines(*hidden, view_->ShownWorld(), focusedRooms_);
        for (std::size_t k = 0; k < kSquareKinds; ++k) {
            const KindColour colour = SquareKindColour(static_cast<SquareKind>(k));
            groups.push_back(LevelGlView::LineGroup{OutlineStyle{colour.r, colour.g, colour.b, 2.0f}, std::move(tints[k])});
        }
    }
    if (legend != (legend_->visible() != 0)) {
        if (legend) {
            legend_->show();
        } else {
            legend_->hide();
        }
        PlaceView();
    }
    if (!any) hidden = nullptr;
    if (hidden != nullptr) {
        markerShapes_ = MarkerShapes(*hidden, markersShown_);
        for (const MarkerShape& shape : markerShapes_)
            groups.push_back(LevelGlView::LineGroup{
                OutlineStyle{shape.colour.r / 255.0f, shape.colour.g / 255.0f, shape.colour.b / 255.0f, 1.0f},
                shape.lines});
    }
    view_->SetMarkers(std::move(groups));
}

std::optional<MarkerRef> LevelViewWindow::MarkerAt(int x, int y) {
    constexpr float kPickPixels = 10.0f;
    if (markerShapes_.empty()) return std::nullopt;
    const int width = view_->w(), height = view_->h();
    const world_render::Matrix4 m = world_render::ViewProjection(view_->Camera(), width, height);
    std::optional<MarkerRef> nearest;
    float best = kPickPixels * kPickPixels;
    for (const MarkerShape& shape : markerShapes_) {
        const world::Vec3& p = shape.place;
        const float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        if (!(cw > 0)) continue;  // behind the eye
        const float cx = (m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / cw;
        const float cy = (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / cw;
        const float dx = (cx * 0.5f + 0.5f) * static_cast<float>(width) - static_cast<float>(x);
        const float dy = (0.5f - cy * 0.5f) * static_cast<float>(height) - static_cast<float>(y);
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = shape.ref;
        }
    }
    return nearest;
}

bool LevelViewWindow::SelectMarker(const MarkerRef& marker) {
    std::vector<LineSegment> lines;
    for (const MarkerShape& shape : markerShapes_)
        if (shape.ref == marker) lines = shape.lines;
    if (lines.empty()) return false;
    ClearOtherSelection();
    selectedMarker_ = marker;
    view_->SetMarkLines(std::move(lines));
    selectingOther_ = true;
    view_->Select(std::nullopt);
    selectingOther_ = false;
    SelectionChanged();
    return true;
}

bool LevelViewWindow::FocusRoom(bool on) {
    std::optional<std::uint32_t> room;
    if (on && !objectMode_) {
        if (view_->Selected()) {
            room = view_->Selected()->room;
        } else {
            room = world::RoomAt(view_->ShownWorld(), view_->Camera().focus, view_->Toggles().alternateRooms);
        }
    }
    const world::LevelListing* listing = Listing();
    const bool focus = room && listing != nullptr && *room < listing->rooms.size();
    if (on && !focus) ShowNotice("Only this room: select something in a room first.");
    if (Fl_Menu_Item* entry = const_cast<Fl_Menu_Item*>(menu_->find_item("View/Only this room"))) {
        if (focus) {
            entry->set();
        } else {
            entry->clear();
        }
    }
    if (!focus && !focused_) return false;
    focused_ = focus;
    if (focus) focusRoom_ = *room;
    ShowWholeLevel();
    return focus;
}

void LevelViewWindow::SetFocusDepth(int depth) {
    focusDepth_ = std::clamp(depth, 0, kMostFocusDepth);
    if (focused_) ShowWholeLevel();
    UpdateStatus();
}

void LevelViewWindow::ShowWholeLevel() {
    if (!hasLevel_ || !source_.prepare || objectMode_) return;
    world_render::PreparedLevel level = source_.prepare(world_render::LevelPart{});
    focusedRooms_.clear();
    if (!groupsOn_.empty() && Hidden() != nullptr)
        level.world = WithGroupsSwitched(std::move(level.world), *Hidden(), groupsOn_);
    if (focused_) {
        if (const world::LevelListing* listing = Listing()) {
            focusedRooms_ = FocusedRooms(listing->rooms, focusRoom_, focusDepth_);
            level.world = FocusWorld(std::move(level.world), focusedRooms_);
        }
    }
    const world_render::ViewCamera camera = view_->Camera();
    const std::optional<world::RayHit> selected = view_->Selected();
    std::string error;
    view_->ShowLevel(std::move(level.world), level.pages, nullptr, &error);
    view_->SetCamera(camera);
    // Every index stays: what was selected still is.
    if (selected) view_->Select(*selected);
    if (selectedSquare_ && Hidden() != nullptr)
        view_->SetMarkLines(SquareOutline(*Hidden(), view_->ShownWorld(), *selectedSquare_));
    if (selectedMarker_) {
        const MarkerRef marker = *selectedMarker_;
        SelectMarker(marker);
    }
    if (itemsAnimated_) AnimateItems(true);
    UpdateOpenings();
    UpdateMarkers();
    UpdateStatus();
}

void LevelViewWindow::ShowOpenings(bool on) {
    openingsShown_ = on;
    UpdateOpenings();
}

void LevelViewWindow::UpdateOpenings() {
    std::vector<LineSegment> lines;
    if (openingsShown_ && hasLevel_ && source_.openings && !objectMode_) {
        const std::size_t rooms = view_->ShownWorld().rooms.size();
        for (std::size_t room = 0; room < rooms; ++room) {
            if (!focusedRooms_.empty() && !focusedRooms_[room]) continue;
            for (const world::RoomOpening& opening : source_.openings(room))
                for (std::size_t c = 0; c < 4; ++c)
                    lines.push_back(LineSegment{opening.corners[c], opening.corners[(c + 1) % 4]});
        }
    }
    view_->SetGuideLines(std::move(lines));
}

void LevelViewWindow::SelectionChanged() {
    const std::optional<world::RayHit>& selected = view_->Selected();
    if (selected && !selectingOther_ && (selectedSquare_ || selectedMarker_)) {
        // Something else chosen: the square or marker is no longer.
        ClearOtherSelection();
    }
    if (lists_->visible()) lists_->ShowSelection(selected ? &*selected : nullptr);
    const bool shown =
        detailsWanted_ && (selected.has_value() || selectedSquare_.has_value() || selectedMarker_.has_value()) &&
        !objectMode_;
    if (shown) {
        // The panel keeps its place in a long text while the same thing stays selected.
        const int top = details_->topline();
        std::string html;
        if (selectedSquare_ && Hidden() != nullptr) {
            html = SquareDetailsHtml(*Hidden(), view_->ShownWorld(), *selectedSquare_);
        } else if (selectedMarker_ && Hidden() != nullptr) {
            html = MarkerDetailsHtml(*Hidden(), *selectedMarker_);
        } else if (selected) {
            html = SelectionDetailsHtml(view_->ShownWorld(), *selected, Listing(), Hidden());
        }
        const bool same = details_->value() != nullptr && html == details_->value();
        if (!same) details_->value(html.c_str());
        if (same) details_->topline(top);
    }
    bool moved = false;
    if (shown != (details_->visible() != 0)) {
        if (shown) {
            details_->show();
        } else {
            details_->hide();
        }
        moved = true;
    }
    moved = PlaceRightColumn() || moved;
    if (moved) PlaceView();
    UpdateStatus();
}

void LevelViewWindow::ShowRoomMap(bool wanted) {
    roomMapWanted_ = wanted;
    if (Fl_Menu_Item* entry = const_cast<Fl_Menu_Item*>(menu_->find_item("View/Room map"))) {
        if (wanted) {
            entry->set();
        } else {
            entry->clear();
        }
    }
    PlaceRightColumn();
    PlaceView();
}

bool LevelViewWindow::PlaceRightColumn() {
    std::optional<std::uint32_t> room;
    if (selectedSquare_) {
        room = selectedSquare_->room;
    } else if (view_->Selected()) {
        room = view_->Selected()->room;
    } else if (focused_) {
        room = focusRoom_;
    }
    const world::HiddenData* hidden = roomMapWanted_ && room && !objectMode_ ? Hidden() : nullptr;
    if (hidden != nullptr && roomMap_->Room() != room) roomMap_->SetRoom(hidden, *room);
    roomMap_->SetSelected(selectedSquare_);
    const bool shown = hidden != nullptr;
    if (shown == (roomMap_->visible() != 0)) return false;
    if (shown) {
        roomMap_->show();
    } else {
        roomMap_->hide();
        roomMap_->SetRoom(nullptr, 0);
    }
    return true;
}

const char* LevelViewWindow::DetailsLinked(Fl_Widget* widget, const char* link) {
    auto* window = static_cast<LevelViewWindow*>(widget->window());
    if (window != nullptr && link != nullptr) window->FollowLink(link);
    // The panel never loads a link as a file: the window shows what it names.
    return nullptr;
}

bool LevelViewWindow::FollowLink(const std::string& link) {
    if (link.rfind("square:", 0) == 0) {
        const world::HiddenData* hidden = Hidden();
        const std::optional<SquarePlace> place = hidden != nullptr ? SquareOfLink(*hidden, link) : std::nullopt;
        return place && SelectSquare(*place);
    }
    std::string named = link;
    if (link.rfind("levelitem:", 0) == 0) {
        // A trigger names an item by its index in the level's items.
        const std::string number = link.substr(10);
        const std::vector<world::ItemPlacement>& items = view_->ShownWorld().items;
        for (std::size_t placed = 0; placed < items.size(); ++placed)
            if (std::to_string(items[placed].item) == number) named = "item:" + std::to_string(placed);
    }
    const std::optional<world::RayHit> hit = HitOfLink(view_->ShownWorld(), named);
    if (!hit) return false;
    view_->Select(*hit);
    view_->FrameHit(*hit);
    return true;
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
    if (Fl_Menu_Item* entry = const_cast<Fl_Menu_Item*>(menu_->find_item("View/Only this room"))) entry->clear();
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
