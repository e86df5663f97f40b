// Object mode (View > Objects, Tab): the level's moveables and static
// meshes listed beside the view (object_panel.h), the one chosen drawn
// alone, a moveable's animations in the bar under the view
// (animation_bar.h: Space, Left, Right, Home and End as its buttons). Tab
// again shows the level as it was, from where it was seen. A click on the
// object outlines the part under it.
#pragma once

#include <optional>

#include "level_view/animation_bar.h"
#include "level_view/animation_playback.h"
#include "level_view/level_tool.h"
#include "level_view/object_panel.h"
#include "world/animation_pose.h"
#include "world/moveable_animations.h"
#include "world_render/prepared_level.h"

namespace level_view {

class ObjectModeTool : public LevelTool {
public:
    explicit ObjectModeTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    std::vector<KeyHelp> Keys() const override;
    void Run(int id, bool on) override;
    bool Key(int key, bool inView) override;
    bool Click(int x, int y) override;
    std::vector<Panel> Panels() override;
    void AddOverlay(std::vector<OutlineGroup>& groups) const override;
    void AddStatus(std::vector<std::string>& parts) const override;
    bool Playing() const override;
    void PlayOn(double seconds) override;
    void LevelShown() override;
    void TypeNamesChanged() override;
    void WindowHidden() override { playback_.SetPlaying(false); }

    void ShowObjects(bool shown);
    ObjectPanel& Objects() { return *objects_; }
    AnimationBar& Animation() { return *bar_; }
    AnimationPlayback& Playback() { return playback_; }
    // The object shown alone; nothing before a choice.
    const std::optional<world::ObjectSummary>& ShownObject() const { return level_.object; }

private:
    void ShowObject(const world::ObjectSummary& object);
    // Space, Left, Right, Home and End for the animation bar; false for a
    // key it does not take.
    bool AnimationKey(int key);
    // Poses the moveable shown where the playback stands.
    void PoseShownObject();
    // Frames the whole extent of the clip the playback stands in, once a
    // clip: the moveable stays in the picture at every tick of it.
    void FrameShownClip();

    ObjectPanel* objects_;
    int objectsWidth_ = 280;  // the list's, fitted to its rows
    AnimationBar* bar_;
    AnimationPlayback playback_;
    // For the level shown: the object chosen and its world, the level's
    // camera kept while objects are shown, the part a click outlined.
    struct Level {
        std::optional<world::ObjectSummary> object;
        world_render::PreparedLevel alone;
        bool aloneShown = false;
        world::MoveableAnimations animations;
        world_render::ViewCamera levelCamera;
        std::optional<world::RayHit> picked;
        std::optional<std::size_t> framedClip;
    };
    Level level_;
    world::PoseScratch scratch_;
    std::vector<world::Affine> pose_;
};

}  // namespace level_view
