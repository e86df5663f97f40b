/*
 * Drives the flyby bar and a FlybyPlayback together. Open checks that the level holds the sequence
 * and camera asked for, lists the level's sequences on the bar once per level, moves the playback
 * there and shows the bar. ShowWhereItStands then refreshes the bar and hands the playback's
 * current shot to the look-through tool, so the view follows the path; PlayOn advances the time on
 * each tick the host gives while Playing is true. Close, LevelShown and ModeChanged hide the bar,
 * but only Close has the look-through tool give the user's camera back.
 */
#include "flyby_player_tool.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Menu_Item.H>

#include "level_view/camera_links.h"
#include "look_through_tool.h"

namespace level_view {

namespace {

constexpr const char* kEntry = "View/Flyby player";

}  // namespace

FlybyPlayerTool::FlybyPlayerTool(ToolHost& host) : LevelTool(host) {
    bar_ = new FlybyBar(0, 0, 800, playback_);
    bar_->hide();
    // With a sequence chosen, the player reopens at that sequence's first camera, paused; if the
    // level cannot open it, nothing is updated. With none chosen, only the view and the bar are
    // brought up to date.
    bar_->onChanged = [this](std::optional<std::size_t> chosen) {
        if (chosen && !Open(*chosen, 0, false)) return;
        ShowWhereItStands();
        host_.KeepPlaying();
    };
    bar_->onClose = [this] { Close(); };
}

std::vector<MenuEntry> FlybyPlayerTool::MenuEntries() const {
    return {{kEntry, 'p', FL_MENU_TOGGLE, 0, "the flyby player: the level's flyby sequences played", ""}};
}

std::vector<KeyHelp> FlybyPlayerTool::Keys() const {
    return {{KeyHelp::Section::Keys, "Space, \u2190 / \u2192, Home / End",
             "in the flyby player: play or pause, one camera back or forward, the first or last camera"}};
}

std::vector<Panel> FlybyPlayerTool::Panels() {
    return {{bar_, Dock::Bottom, FlybyBar::kHeight}};
}

void FlybyPlayerTool::Run(int, bool on) {
    if (!on) {
        Close();
        return;
    }
    // The flyby camera selected, else the first sequence.
    const MarkerRef* marker = std::get_if<MarkerRef>(&host_.Session().selection);
    const bool flyby = marker != nullptr && marker->kind == MarkerKind::Flyby;
    // A selected flyby camera opens at its own sequence and camera; any other selection opens at
    // sequence 0, camera 0, paused.
    if (!Open(flyby ? marker->index : 0, flyby ? marker->camera : 0, false)) {
        // The menu toggle has already checked itself, so it is unchecked again when nothing opens.
        host_.CheckMenuEntry(kEntry, false);
        host_.ShowNotice(host_.ObjectMode() ? "The flyby player plays the level's flybys: leave object mode first."
                                            : "The level has no flyby sequence.");
    }
}

bool FlybyPlayerTool::Open(std::size_t sequence, std::size_t camera, bool play) {
    LevelSession& session = host_.Session();
    if (!session.HasLevel() || host_.ObjectMode()) return false;
    const world::HiddenData& hidden = session.Hidden();
    // Both indexes are checked before anything changes, so a refused Open leaves the player and
    // the bar as they were.
    if (sequence >= hidden.flybys.size() || camera >= hidden.flybys[sequence].cameras.size()) return false;
    if (!listed_) {
        bar_->SetSequences(hidden);
        listed_ = true;
    }
    // The sequence is reloaded only when it changes; GoToCamera alone moves within the one already
    // loaded.
    if (playback_.Sequence() != sequence) playback_.SetSequence(sequence, hidden.flybys[sequence]);
    playback_.GoToCamera(camera);
    playback_.SetPlaying(play);
    // The menu check and the panel layout change only on the first showing, not on every Open.
    if (!Shown()) {
        bar_->show();
        host_.CheckMenuEntry(kEntry, true);
        host_.PanelsChanged();
    }
    ShowWhereItStands();
    // Asks the host for ticks, so that PlayOn is called while the playback plays.
    host_.KeepPlaying();
    return true;
}

void FlybyPlayerTool::Close() {
    playback_.SetPlaying(false);
    host_.CheckMenuEntry(kEntry, false);
    if (LookThroughTool* look = host_.Find<LookThroughTool>()) look->GiveBack();
    if (!Shown()) return;
    bar_->hide();
    host_.PanelsChanged();
}

void FlybyPlayerTool::ShowWhereItStands() {
    LevelSession& session = host_.Session();
    bar_->Refresh(session.Hidden());
    // With no sequence loaded, there is no shot to hand to the look-through tool.
    if (playback_.Empty() || !playback_.Sequence()) return;
    LookThroughTool* look = host_.Find<LookThroughTool>();
    if (look == nullptr) return;
    const std::size_t place = *playback_.Sequence();
    look->Show(playback_.Path().ShotAt(playback_.Time()),
               "flyby sequence " + std::to_string(session.Hidden().flybys[place].sequence));
}

bool FlybyPlayerTool::Key(int key, bool) {
    if (!Shown() || host_.ObjectMode()) return false;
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
            playback_.GoToCamera(0);
            break;
        case FL_End:
            playback_.GoToCamera(playback_.Path().CameraCount());
            break;
        case FL_Escape:
            Close();
            return true;
        default:
            return false;
    }
    ShowWhereItStands();
    host_.KeepPlaying();
    return true;
}

bool FlybyPlayerTool::FollowLink(const std::string& link) {
    const std::optional<MarkerRef> marker = PlayFlybyTarget(link);
    // Links from a flyby camera's details open the player already playing.
    return marker && Open(marker->index, marker->camera, true);
}

bool FlybyPlayerTool::Playing() const {
    return Shown() && playback_.Playing();
}

void FlybyPlayerTool::PlayOn(double seconds) {
    if (!Playing()) return;
    playback_.Advance(seconds);
    ShowWhereItStands();
}

void FlybyPlayerTool::CameraTaken() {
    // The look-through tool gives the user's camera back.
    if (!playback_.Playing()) return;
    // Only pauses; the look-through tool gives the user's camera back in its own CameraTaken.
    playback_.SetPlaying(false);
    bar_->Refresh(host_.Session().Hidden());
}

void FlybyPlayerTool::LevelShown() {
    playback_.Clear();
    // A new level's sequences have to be listed on the bar again from its own hidden data.
    listed_ = false;
    if (Shown()) {
        bar_->hide();
        host_.CheckMenuEntry(kEntry, false);
        host_.PanelsChanged();
    }
}

void FlybyPlayerTool::ModeChanged() {
    // Object mode keeps the level's camera where the flyby stands.
    if (!host_.ObjectMode() || !Shown()) return;
    // Unlike Close, this does not call GiveBack, so the view stays on the flyby's shot while
    // object mode lasts.
    playback_.SetPlaying(false);
    bar_->hide();
    host_.CheckMenuEntry(kEntry, false);
}

}  // namespace level_view
