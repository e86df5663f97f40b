// The level view window: the whole level, its rooms with their static
// meshes and items in place, in a 3D view the user moves through. A menu
// of its own holds the toggles (also on keys) and saves the view as a
// picture (F12), a side panel lists the keys (H), and a status line gives
// the frame rate, the room under the pointer and what the level holds.
// Level files dropped on it go to its owner. Resizable; it starts at
// 1024 x 768, or the screen's work area when that is smaller.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gltf_export/gltf_model.h"
#include "level/problem_list.h"
#include "world/animation_pose.h"
#include "world/item_animation.h"
#include "world/hidden_data.h"
#include "world/room_openings.h"
#include "world/moveable_animations.h"
#include "level_counts.h"
#include "level_gl_view.h"
#include "level_lists.h"
#include "marker_shapes.h"
#include "room_map.h"
#include "square_details.h"
#include "object_panel.h"
#include "animation_bar.h"
#include "animation_playback.h"
#include "page_browser.h"
#include "sound_window.h"
#include "world_render/prepared_level.h"
#include "ui/file_drops.h"

class Fl_Help_View;

namespace level_view {

// Where the window gets more of the level shown than the prepared level
// it is given: the objects to list in object mode, and the preparing of
// any part of the level (the whole level again, or one object alone).
struct LevelSource {
    std::vector<world::ObjectSummary> objects;
    std::function<world_render::PreparedLevel(const world::LevelPart&)> prepare;  // may be empty: nothing more to show
    // The level's sound samples, each a whole WAVE file's bytes, and what
    // listing them found wrong; may be empty.
    std::function<std::vector<std::vector<std::uint8_t>>(ProblemList*)> sounds;
    // A moveable's animations, decoded; may be empty: none are played.
    std::function<world::MoveableAnimations(std::size_t moveable)> animations;
    // The level's rooms, items and statics as rows, their placements those
    // of `world` (the whole level as decoded); may be empty: no lists.
    std::function<world::LevelListing(const world::World& world)> listing;
    // The level's hidden data (squares, floor data, triggers, ...); may be
    // empty: no square tool.
    std::function<world::HiddenData()> hiddenData;
    // A room's openings into others, with their corners; may be empty.
    std::function<std::vector<world::RoomOpening>(std::size_t room)> openings;
    // Writes a part of the level as glTF to `path`; false with the reason.
    std::function<bool(const world::LevelPart&, const std::string& path, std::string* error)> exportModel;
};

class LevelViewWindow : public Fl_Double_Window {
public:
    LevelViewWindow();
    ~LevelViewWindow() override;
    LevelViewWindow(const LevelViewWindow&) = delete;
    LevelViewWindow& operator=(const LevelViewWindow&) = delete;

    // Shows the window (or raises it) on a prepared level, whose world it
    // keeps and whose pages it uploads here (they need not outlive the
    // call). `name` names the level in the caption; empty when no level
    // has been opened.
    void ShowLevel(world_render::PreparedLevel level, const std::string& name, LevelSource source = {});
    // Whether the window is open: a level opened elsewhere is then shown.
    bool Following() { return shown() != 0; }

    void hide() override;

    // While set, files dragged onto any part of the window are taken and
    // given to it (see ui::FileDrops).
    ui::FilesDroppedHandler OnFilesDropped;

    // Saves the view as it was last drawn into the pictures folder
    // (screenshot.h, F12 and View > Save picture); the status line says
    // where, or why not.
    void SavePicture();

    LevelGlView& View() { return *view_; }
    // The status line's text.
    std::string StatusText() const;
    // What reading, the world decode and the renderer found wrong with the
    // level shown.
    const ProblemList& Problems() const { return problems_; }
    bool KeysShown() const { return keys_->visible() != 0; }

    // The entries of the window's menu, for the tests to choose.
    Fl_Menu_Bar& Menu() { return *menu_; }

    // Object mode (View > Objects, Tab): the list of the level's objects
    // beside the view, which shows the one chosen alone.
    void ShowObjects(bool shown);
    bool ObjectsShown() const { return objectMode_; }
    ObjectPanel& Objects() { return *objects_; }
    // View > Texture Pages: the browser of the level's pages, opened (or
    // brought up to date) on the level shown.
    void ShowPages();
    PageBrowser* Pages() { return pageBrowser_.get(); }
    // File > Export as glTF: what the view shows (the level, or the object
    // of object mode) written to `path`; the status line says how it went.
    void ExportShown(const std::string& path);
    // The same, asking for the path with a save dialog.
    void ExportShownAs();

    // The animation bar of object mode, and what it plays.
    AnimationBar& Animation() { return *animationBar_; }
    AnimationPlayback& Playback() { return playback_; }
    // View > Animate items (7): every item plays its moveable's first
    // animation, looping.
    void AnimateItems(bool on);
    bool ItemsAnimated() const { return itemsAnimated_; }
    // Moves what plays on by `seconds`, as the display's timer does.
    void PlayOn(double seconds);

    // View > Sounds: the level's sound samples, to hear.
    void ShowSounds();
    SoundWindow* Sounds() { return soundWindow_.get(); }

    // The details panel (View > Details, I): what is selected, with links
    // that select the rooms, items and static meshes it names. It shows
    // while something is selected, unless I hid it.
    void ShowDetails(bool wanted);
    bool DetailsShown() const;
    Fl_Widget& Details();
    // The panel's text, as HTML.
    std::string DetailsHtml() const;
    // Selects what a details link names ("item:3") and frames it; false
    // for a link that names nothing.
    bool FollowLink(const std::string& link);
    // View > Lists (L): the Rooms, Items and Statics lists beside the view
    // (the level's, filled when first shown).
    void ShowLists(bool shown);
    bool ListsShown() const { return lists_->visible() != 0; }
    LevelLists& Lists() { return *lists_; }

    // View > Only this room (O): the selected thing's room (or the one
    // looked at) and the rooms within `depth` openings (+ and -) drawn,
    // the rest hidden; false when there is no room to focus on.
    bool FocusRoom(bool on);
    void SetFocusDepth(int depth);
    bool RoomFocused() const { return focused_; }
    std::uint32_t FocusedRoom() const { return focusRoom_; }
    int FocusDepth() const { return focusDepth_; }
    // View > Openings: the openings of the rooms shown, outlined.
    void ShowOpenings(bool on);

    // View > Square tool (G): a click selects the square of the room's
    // grid under it, which the details panel then explains.
    void SetSquareTool(bool on);
    bool SquareTool() const { return squareTool_; }
    // Selects a square as the square tool does; false when the level holds
    // no such square.
    bool SelectSquare(const SquarePlace& place);
    const std::optional<SquarePlace>& SelectedSquare() const { return selectedSquare_; }

    // View > Markers: each kind of the level's markers shown or not; a
    // click on a marker shown selects it for the details panel.
    void ShowMarkers(MarkerKind kind, bool on);
    const std::optional<MarkerRef>& SelectedMarker() const { return selectedMarker_; }
    bool SelectMarker(const MarkerRef& marker);
    // The marker drawn nearest to view pixel (x, y), within a few pixels
    // (markers show through walls, and are picked through them too);
    // nothing when none is.
    std::optional<MarkerRef> MarkerAt(int x, int y);

    // View > Square kinds (T): the squares marked by what their floor data
    // holds, with a legend under the view.
    void ShowSquareKinds(bool on);
    bool SquareKindsShown() const { return squareKindsShown_; }

    // The level's hidden data, decoded when first asked; null without a level.
    const world::HiddenData* Hidden();

    // View > Alternate groups: the alternate rooms of `group` shown in place
    // of the rooms naming them (alternate_groups.h).
    void SwitchAlternateGroup(std::uint8_t group, bool on);
    const std::set<std::uint8_t>& AlternateGroupsOn() const { return groupsOn_; }

    // View > Room map (R): the selected thing's room from above, under the
    // details panel.
    void ShowRoomMap(bool wanted);
    bool RoomMapShown() const { return roomMap_->visible() != 0; }
    RoomMap& Map() { return *roomMap_; }

    // View > Copy view as command: the command line that draws the view
    // (view_as_command.h), put on the clipboard and returned.
    std::string CopyViewAsCommand();
    // View > Field of view: the camera's vertical angle, in degrees.
    void SetFieldOfView(float degrees);

    // The object the view shows in object mode; nothing before a choice.
    const std::optional<world::ObjectSummary>& ShownObject() const { return shownObject_; }

protected:
    int handle(int event) override;

private:
    void BuildMenu();
    // Sets or clears the check mark of the menu entry at `path`.
    void CheckMenuEntry(const std::string& path, bool on);
    void UpdateStatus();
    void ShowKeys(bool shown);
    void ShowObject(const world::ObjectSummary& object);
    // Space, Left, Right, Home and End for the animation bar in object
    // mode; false for a key it does not take.
    bool AnimationKey(int key);
    // Poses the moveable shown in object mode where the playback stands.
    void PoseShownObject();
    // Places every animated item at the time played, or at rest.
    void PlaceItems(bool atRest);
    // Keeps the display's timer running while anything plays.
    // Whether the object's animation, the items' or the textures' play.
    bool Playing() const;
    void KeepPlaying();
    static void PlayTick(void* data);
    // Lays the view out beside the panels shown.
    void PlaceView();
    // Carries out a menu command (the window's Command enumeration); `on`
    // is the entry's check mark after the choice.
    void Run(int command, bool on);
    static void MenuPicked(Fl_Widget* widget, void* data);
    static void ClosePressed(Fl_Widget* widget, void* data);
    static void NoticeExpired(void* data);
    static const char* DetailsLinked(Fl_Widget* widget, const char* link);
    // The details panel follows the selection.
    void SelectionChanged();
    void ShowNotice(const std::string& text);

    Fl_Menu_Bar* menu_;
    LevelGlView* view_;
    Fl_Box* keys_;
    Fl_Help_View* details_;
    LevelLists* lists_;
    bool listsWanted_ = false;
    bool listsFilled_ = false;  // for the level shown
    // The level's rows, made when first needed (lists, details, focus).
    const world::LevelListing* Listing();
    std::optional<world::LevelListing> listing_;
    bool focused_ = false;
    std::uint32_t focusRoom_ = 0;
    int focusDepth_ = 1;
    std::vector<bool> focusedRooms_;
    bool openingsShown_ = false;
    std::optional<world::HiddenData> hidden_;
    bool squareTool_ = false;
    std::optional<SquarePlace> selectedSquare_;
    bool selectingOther_ = false;
    std::array<bool, kMarkerKinds> markersShown_{};
    std::vector<MarkerShape> markerShapes_;
    std::optional<MarkerRef> selectedMarker_;
    bool squareKindsShown_ = false;
    std::set<std::uint8_t> groupsOn_;
    // The menu's entries for the level's alternate groups, made afresh for
    // each level.
    void MakeGroupEntries();
    static void GroupPicked(Fl_Widget* widget, void* data);
    Fl_Group* legend_;
    RoomMap* roomMap_;
    bool roomMapWanted_ = false;
    // Shows or hides the right column's details and room map as the
    // selection asks; true when that changed the layout.
    bool PlaceRightColumn();
    void UpdateMarkers();
    // Selects what a list's row names, and goes to it when `go`.
    void ChooseEntry(const ListEntry& entry, bool go);
    // A click while the square tool or markers are on.
    bool ToolClick(int x, int y);
    // Clears the square or marker selected, with their outline.
    void ClearOtherSelection();
    // Shows the whole level, or the rooms in focus, with the alternate
    // groups switched on.
    void ShowWholeLevel();
    // Shows the level again after object mode, from where it was seen.
    void ShowLevelAgain();
    void UpdateOpenings();
    bool detailsWanted_ = true;
    ObjectPanel* objects_;
    Fl_Box* status_;
    std::string caption_;
    std::string levelPath_;
    std::string notice_;  // shown first on the status line for a while
    std::string statusText_;
    world::WorldCounts counts_;
    bool hasLevel_ = false;
    ProblemList problems_;
    LevelSource source_;
    bool objectMode_ = false;
    std::optional<world::ObjectSummary> shownObject_;
    world_render::ViewCamera levelCamera_;  // the level's camera, kept while objects are shown
    std::unique_ptr<PageBrowser> pageBrowser_;
    std::unique_ptr<SoundWindow> soundWindow_;
    AnimationBar* animationBar_;
    AnimationPlayback playback_;
    world::MoveableAnimations shownAnimations_;  // of the moveable shown in object mode
    world::PoseScratch poseScratch_;
    std::vector<world::Affine> pose_;
    // Animate items: each animated moveable's animations, its items, and
    // the time played.
    bool itemsAnimated_ = false;
    world::ItemAnimation itemAnimation_;
    double itemSeconds_ = 0;
    std::chrono::steady_clock::time_point lastTick_;
    ui::FileDrops drops_{*this, OnFilesDropped};
};

}  // namespace level_view
