/*
 * Runs object mode. The panel's choice is prepared as a level of its own and shown in the view,
 * and a moveable's clips feed both the playback and the bar. Each change of tick poses item 0 and
 * reframes the camera, at most once a clip. The level's camera is kept when the mode is entered
 * and given back when it is left, and the level itself is shown again if an object had replaced
 * it. Everything tied to one level sits in level_, which is reset whenever a level is shown.
 */
#include "object_mode_tool.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include "level_view/highlight_lines.h"
#include "level_view/level_gl_view.h"
#include "world/animation_decoder.h"
#include "world/animation_extent.h"
#include "world_render/camera_moves.h"

namespace level_view {

// Both panels start hidden and show only in object mode. A change made with the bar's buttons
// poses the object and keeps playing going, just as the keys do in AnimationKey.
ObjectModeTool::ObjectModeTool(ToolHost& host) : LevelTool(host) {
    objects_ = new ObjectPanel(0, 0, objectsWidth_, 100);
    objects_->hide();
    objects_->onChosen = [this](const world::ObjectSummary& object) { ShowObject(object); };
    bar_ = new AnimationBar(0, 0, 800, playback_);
    bar_->hide();
    bar_->onChanged = [this] {
        PoseShownObject();
        host_.KeepPlaying();
    };
}

std::vector<MenuEntry> ObjectModeTool::MenuEntries() const {
    // Tab itself is taken before the menu sees it (Key).
    return {{"View/Objects", 0, FL_MENU_TOGGLE, 0, "", ""}};
}

std::vector<KeyHelp> ObjectModeTool::Keys() const {
    return {{KeyHelp::Section::Keys, "Tab", "list the objects, show one alone"},
            {KeyHelp::Section::Keys, "Space", "play or pause an animation"},
            {KeyHelp::Section::Keys, "\u2190 / \u2192, Home / End", "a tick, the first, the last"}};
}

// The list docks on the left at its fitted width, which LevelShown and TypeNamesChanged recompute;
// the bar docks at the bottom at its fixed height.
std::vector<Panel> ObjectModeTool::Panels() {
    return {{objects_, Dock::Left, objectsWidth_}, {bar_, Dock::Bottom, AnimationBar::kHeight}};
}

void ObjectModeTool::Run(int, bool on) {
    ShowObjects(on);
}

// A new level hides both panels, stops playback and clears the menu check. Level_ is reset
// wholesale, so no object, camera, pick or framing of the old level survives.
void ObjectModeTool::LevelShown() {
    objects_->hide();
    bar_->hide();
    playback_.SetPlaying(false);
    host_.CheckMenuEntry("View/Objects", false);
    level_ = Level{};
    objects_->SetNames(host_.TypeNames());
    objects_->SetObjects(host_.Session().Objects());
    // Fitted only after both names and objects are set, since the width fits the rows.
    objectsWidth_ = objects_->FittingWidth();
}

void ObjectModeTool::TypeNamesChanged() {
    objects_->SetNames(host_.TypeNames());
    objectsWidth_ = objects_->FittingWidth();
    // The panels are laid out again only while the list is on screen, because its width may have
    // changed.
    if (host_.ObjectMode()) host_.PanelsChanged();
    host_.StatusChanged();
}

void ObjectModeTool::ShowObjects(bool shown) {
    // Returns at once when already in the mode asked for, so Tab and the menu can both call it
    // without showing anything twice.
    if (shown == host_.ObjectMode()) return;
    host_.CheckMenuEntry("View/Objects", shown);
    LevelGlView& view = host_.View();
    if (shown) {
        // The level's camera is kept before anything moves it, so it can be restored when the mode
        // is left.
        level_.levelCamera = view.Camera();
        objects_->show();
        host_.SetObjectMode(true);
        // The filter takes the focus, so typing narrows the list at once.
        objects_->Filter().take_focus();
        // An object chosen earlier for this level is prepared and shown again.
        if (level_.object) ShowObject(*level_.object);
        return;
    }
    objects_->hide();
    bar_->hide();
    playback_.SetPlaying(false);
    // The pick refers to the object's world, which is about to go.
    level_.picked.reset();
    if (level_.aloneShown) {
        // The level as it was, from where it was seen.
        std::string error;
        view.ShowLevel(host_.Session().World(), host_.Session().Pages(), ProblemList::Discarded(), &error);
        level_.aloneShown = false;
    }
    // Set after the level is back, so the view ends where the level was left.
    view.SetCamera(level_.levelCamera);
    host_.SetObjectMode(false);
    // The view takes the focus back from the filter, so keys reach the view again.
    Fl::focus(&view);
}

// Shows the object alone, then builds one timing and one label per clip. Each timing holds the
// clip's last tick and, when FollowingTick finds one, the clip and tick the game goes on with.
void ObjectModeTool::ShowObject(const world::ObjectSummary& object) {
    level_.object = object;
    level_.picked.reset();
    // Cleared so that FrameShownClip frames the new object even when the playback stands in the
    // same clip number.
    level_.framedClip.reset();
    // The world is decoded in the first clip's first tick, as the playback starts.
    pose_.clear();
    const bool moveable = object.kind == world::ObjectSummary::Kind::Moveable;
    const world::LevelPart part{object.kind, object.index, {}};
    const trLevel& record = host_.Session().Record();
    level_.alone = world_render::PrepareLevel(record, part);
    std::string error;
    host_.View().ShowLevel(level_.alone.world, level_.alone.pages, ProblemList::Discarded(), &error);
    level_.aloneShown = true;
    // A moveable's animations, to play in the bar under the view.
    level_.animations = moveable ? world::DecodeAnimations(record, object.index) : world::MoveableAnimations{};
    std::vector<ClipTiming> timings;
    std::vector<std::string> labels;
    // For example, a clip whose LastTick is 29 is labelled with its index, its state and "30
    // frames", since ticks count from 0.
    for (std::size_t c = 0; c < level_.animations.clips.size(); ++c) {
        const world::AnimationClip& clip = level_.animations.clips[c];
        // Without a following tick, nextClip stays empty and nextTick stays 0.
        ClipTiming timing{clip.LastTick(), std::nullopt, 0};
        world::ClipTick next;
        if (world::FollowingTick(level_.animations, c, &next)) {
            timing.nextClip = next.clip;
            timing.nextTick = next.tick;
        }
        timings.push_back(timing);
        labels.push_back(std::to_string(clip.index) + " \u00b7 state " + std::to_string(clip.state) + " \u00b7 " +
                         std::to_string(clip.LastTick() + 1) + " frames");
    }
    playback_.SetClips(std::move(timings));
    bar_->SetClips(labels);
    // A static mesh has no clips, so the bar stays hidden; AnimationKey then takes no keys,
    // because it checks that the bar is visible.
    if (labels.empty()) {
        bar_->hide();
    } else {
        bar_->show();
    }
    host_.PanelsChanged();
    // Framed once the bar has taken its room: the view's shape is final.
    FrameShownClip();
    host_.OverlayChanged();
    host_.StatusChanged();
}

bool ObjectModeTool::Key(int key, bool inView) {
    // Tab switches between the level and its objects, wherever the focus.
    if (key == FL_Tab) {
        ShowObjects(!host_.ObjectMode());
        return true;
    }
    if (!host_.ObjectMode()) return false;
    // Esc is taken here only when there is a pick, and it drops only the pick.
    if (inView && key == FL_Escape && level_.picked) {
        level_.picked.reset();
        host_.OverlayChanged();
        return true;
    }
    // The animation bar's keys, but for what is typed in the filter.
    return (inView || Fl::focus() != &objects_->Filter()) && AnimationKey(key);
}

// Each key taken moves the playback, then the bar is redrawn, the object posed at the new tick and
// playing kept going. A key not listed returns false before any of that.
bool ObjectModeTool::AnimationKey(int key) {
    if (!bar_->visible()) return false;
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
    bar_->Refresh();
    PoseShownObject();
    host_.KeepPlaying();
    return true;
}

void ObjectModeTool::PoseShownObject() {
    // Nothing is posed outside object mode, for an object with no clips, or when the playback's
    // clip lies past the clips decoded.
    if (!host_.ObjectMode() || level_.animations.clips.empty() || playback_.Clip() >= level_.animations.clips.size())
        return;
    // Writes the pose for this clip and tick into pose_, with scratch_ as its working room.
    world::PoseAtTick(level_.animations, playback_.Clip(), playback_.Tick(), scratch_, pose_);
    // The moveable stands alone as item 0, at the origin and unturned.
    host_.View().PlaceItem(0, pose_);
    // Reframes only when the clip has changed since the last framing.
    FrameShownClip();
    // The selection's box follows the pose.
    if (level_.picked) host_.OverlayChanged();
}

void ObjectModeTool::FrameShownClip() {
    const world::World& world = level_.alone.world;
    // A static mesh does not move: the starting camera frames it.
    if (!level_.aloneShown || world.items.empty()) return;
    const std::size_t clip = playback_.Clip();
    // Within one clip the camera is left as it is.
    if (level_.framedClip == clip) return;
    level_.framedClip = clip;
    LevelGlView& view = host_.View();
    world_render::ViewCamera camera = view.Camera();
    // The extent of the whole clip is framed at the view's aspect, so the moveable stays in the
    // picture while it plays.
    world_render::FrameWithMargins(camera, world::ClipExtent(world, world.items[0], level_.animations, clip, scratch_),
                                   view.Aspect());
    view.SetCamera(camera);
}

bool ObjectModeTool::Playing() const {
    return host_.ObjectMode() && playback_.Playing();
}

// Clip and tick are compared before and after Advance. When they are unchanged there is nothing
// new to draw, but the bar is still redrawn if Advance has stopped the playback.
void ObjectModeTool::PlayOn(double seconds) {
    if (!Playing()) return;
    const std::size_t clip = playback_.Clip();
    const float tick = playback_.Tick();
    playback_.Advance(seconds);
    // Held on a tick (the last one, or a clip the game goes on with where
    // it ends), the picture is the same: nothing is drawn again.
    if (playback_.Clip() == clip && playback_.Tick() == tick) {
        if (!playback_.Playing()) bar_->Refresh();
        return;
    }
    PoseShownObject();
    bar_->Refresh();
}

// In object mode every click is taken, so no other tool sees it, and it replaces the pick with
// whatever lies under the pointer.
bool ObjectModeTool::Click(int x, int y) {
    if (!host_.ObjectMode()) return false;
    level_.picked = host_.View().PickAt(x, y);
    host_.OverlayChanged();
    return true;
}

void ObjectModeTool::AddOverlay(std::vector<OutlineGroup>& groups) const {
    if (!host_.ObjectMode() || !level_.picked) return;
    const world::World& world = host_.View().ShownWorld();
    const world::RayHit& picked = *level_.picked;
    // A posed part is outlined by its posed box, which is why PoseShownObject redraws the overlay.
    // The index is checked against the items of the world shown before it is read.
    if (picked.kind == world::HitKind::Item && !pose_.empty() && picked.index < world.items.size()) {
        groups.push_back({kSelectedStyle, BoxLines(world::PosedItemBounds(world, world.items[picked.index], pose_))});
        return;
    }
    // Otherwise, or before the first pose, the whole shape hit is outlined as the world holds it.
    groups.push_back({kSelectedStyle, HighlightLines(world, picked, OutlineOf::Whole)});
}

void ObjectModeTool::AddStatus(std::vector<std::string>& parts) const {
    if (!host_.ObjectMode()) return;
    parts.push_back(level_.object ? DescribeObject(*level_.object, &host_.TypeNames())
                                  : "choose an object from the list");
}

}  // namespace level_view
