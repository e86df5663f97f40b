// Object mode (Tab): the level's objects listed beside the view, the one
// chosen drawn alone with its animations in the bar under the view; and
// items animated in the level (7).
#include "level_view_window.h"

#include <FL/Fl.H>

#include <chrono>
#include <optional>

namespace level_view {

namespace {

// Animations move on at the display's pace, about 60 times a second.
constexpr double kPlayStep = 1.0 / 60.0;

}  // namespace

// Returns true only for keys it used. Other keys, and any key outside object mode or while the bar
// is hidden, go back to the caller.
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
    // After any handled key, the bar and pose follow the new clip and tick, and the timer starts
    // if play just began.
    animationBar_->Refresh();
    PoseShownObject();
    KeepPlaying();
    return true;
}

void LevelViewWindow::PoseShownObject() {
    // The clip index is checked against the shown object's clips, which ShowObject replaces
    // whenever another object is chosen.
    if (!objectMode_ || shownAnimations_.clips.empty() || playback_.Clip() >= shownAnimations_.clips.size()) return;
    world::PoseAtTick(shownAnimations_, playback_.Clip(), playback_.Tick(), poseScratch_, pose_);
    // The moveable stands alone as item 0, at the origin and unturned.
    view_->PlaceItem(0, pose_);
}

void LevelViewWindow::AnimateItems(bool on) {
    CheckMenuEntry("View/Animate items", on);
    // Items are put back at rest only when they were being animated in the level, not in object
    // mode.
    if (!on && itemsAnimated_ && !objectMode_) PlaceItems(true);
    itemsAnimated_ = on;
    // Clears the animation and its clock on every call, so switching on again starts from zero
    // seconds.
    itemAnimation_ = world::ItemAnimation{};
    itemSeconds_ = 0;
    view_->SetTextureStep(0);
    if (!on || objectMode_) return;
    // Without an animations source only animated textures can play.
    if (source_.animations) itemAnimation_ = world::ItemAnimation(view_->ShownWorld(), source_.animations);
    KeepPlaying();
}

bool LevelViewWindow::Playing() const {
    return (objectMode_ && playback_.Playing()) ||
           (itemsAnimated_ && !objectMode_ && (!itemAnimation_.empty() || view_->HasAnimatedTextures()));
}

void LevelViewWindow::PlaceItems(bool atRest) {
    // Adapts the view's PlaceItem to the callback form ItemAnimation calls with each item and its
    // parts.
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
    if (itemsAnimated_ && !objectMode_) {
        itemSeconds_ += seconds;
        if (!itemAnimation_.empty()) PlaceItems(false);
        // The texture step is the elapsed seconds times kAnimatedTextureSteps, truncated to a
        // whole step.
        view_->SetTextureStep(static_cast<std::uint64_t>(itemSeconds_ * world::kAnimatedTextureSteps));
    }
}

void LevelViewWindow::KeepPlaying() {
    // Registers at most one timeout. lastTick_ is reset so the first tick does not count the time
    // spent idle.
    if (!Playing() || Fl::has_timeout(PlayTick, this)) return;
    lastTick_ = std::chrono::steady_clock::now();
    Fl::add_timeout(kPlayStep, PlayTick, this);
}

void LevelViewWindow::PlayTick(void* data) {
    auto* window = static_cast<LevelViewWindow*>(data);
    const auto now = std::chrono::steady_clock::now();
    // Advances by the real time since the last tick rather than a fixed kPlayStep, so slow frames
    // still keep the right pace.
    window->PlayOn(std::chrono::duration<double>(now - window->lastTick_).count());
    window->lastTick_ = now;
    // Nothing is drawn while nothing plays.
    if (window->Playing()) Fl::repeat_timeout(kPlayStep, PlayTick, data);
}

void LevelViewWindow::ShowObjects(bool shown) {
    if (shown == objectMode_) return;
    objectMode_ = shown;
    CheckMenuEntry("View/Objects", shown);
    if (shown) {
        // Saves the level's camera before the view shows a single object.
        levelCamera_ = view_->Camera();
        lists_->hide();
        objects_->show();
        PlaceView();
        objects_->Filter().take_focus();
        // Shows again the object last chosen, if there is one.
        if (shownObject_) ShowObject(*shownObject_);
    } else {
        objects_->hide();
        animationBar_->hide();
        // Stops playback, so the timer ends at its next tick.
        playback_.SetPlaying(false);
        PlaceView();
        ShowLevelAgain();
        if (listsWanted_) ShowLists(true);
        Fl::focus(view_);
    }
    UpdateMarkers();
    SelectionChanged();
}

void LevelViewWindow::ShowObject(const world::ObjectSummary& object) {
    shownObject_ = object;
    // Without a prepare source the choice is only remembered.
    if (!source_.prepare) return;
    const world::LevelPart part{object.kind, object.index, {}};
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
        // Each timing holds the clip's last tick and, when FollowingTick finds one, the clip and
        // tick that come next.
        ClipTiming timing{clip.LastTick(), std::nullopt, 0};
        world::ClipTick next;
        if (world::FollowingTick(shownAnimations_, c, &next)) {
            timing.nextClip = next.clip;
            timing.nextTick = next.tick;
        }
        timings.push_back(timing);
        // A clip with index 5, state 2 and last tick 30 reads "5 · state 2 · 31 frames".
        labels.push_back(std::to_string(clip.index) + " \u00b7 state " + std::to_string(clip.state) + " \u00b7 " +
                         std::to_string(clip.LastTick() + 1) + " frames");
    }
    playback_.SetClips(std::move(timings));
    animationBar_->SetClips(labels);
    // The bar is hidden for static meshes and for moveables without clips.
    if (labels.empty()) {
        animationBar_->hide();
    } else {
        animationBar_->show();
    }
    PlaceView();
    UpdateStatus();
}

}  // namespace level_view
