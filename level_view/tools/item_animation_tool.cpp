/*
 * Toggles item and texture animation for the level shown. Start rebuilds the animation state from
 * the view's world, decoding each moveable's animations from the level record, and resets the
 * texture step to zero. PlayOn adds the time ticked and poses the items and the texture step from
 * the running total. Start runs again on every level change and mode change, so items always begin
 * from time zero.
 */
#include "item_animation_tool.h"

#include <FL/Fl_Menu_Item.H>

#include "level_view/level_gl_view.h"
#include "world/animation_decoder.h"

namespace level_view {

std::vector<MenuEntry> ItemAnimationTool::MenuEntries() const {
    return {{"View/Animate items", '7', FL_MENU_TOGGLE | FL_MENU_DIVIDER, 0, "animate items and textures", ""}};
}

void ItemAnimationTool::Run(int, bool on) {
    SetAnimated(on);
}

void ItemAnimationTool::SetAnimated(bool on) {
    host_.CheckMenuEntry("View/Animate items", on);
    // The items are put back at rest before animated_ is cleared; in object mode the level's items
    // are not shown, so they are left as they are.
    if (!on && animated_ && !host_.ObjectMode()) PlaceItems(true);
    animated_ = on;
    Start();
}

void ItemAnimationTool::Start() {
    // Cleared first, so that when the tool is off or in object mode no stale items or time remain.
    level_ = Level{};
    host_.View().SetTextureStep(0);
    if (!animated_ || host_.ObjectMode()) return;
    const trLevel& record = host_.Session().Record();
    level_.items = world::ItemAnimation(host_.View().ShownWorld(), [&record](std::size_t moveable) {
        return world::DecodeAnimations(record, moveable);
    });
    host_.KeepPlaying();
}

bool ItemAnimationTool::Playing() const {
    // Keeps asking for ticks even with no items, as long as there are textures to cycle.
    return animated_ && !host_.ObjectMode() && (!level_.items.empty() || host_.View().HasAnimatedTextures());
}

void ItemAnimationTool::PlayOn(double seconds) {
    if (!animated_ || host_.ObjectMode()) return;
    level_.seconds += seconds;
    if (!level_.items.empty()) PlaceItems(false);
    // The step is the total time times kAnimatedTextureSteps, truncated: after 2.5 s it is 2.5 ×
    // kAnimatedTextureSteps with the fraction dropped.
    host_.View().SetTextureStep(static_cast<std::uint64_t>(level_.seconds * world::kAnimatedTextureSteps));
}

void ItemAnimationTool::PlaceItems(bool atRest) {
    LevelGlView& view = host_.View();
    const auto place = [&view](std::size_t item, const std::vector<world::Affine>& parts) {
        view.PlaceItem(item, parts);
    };
    if (atRest) {
        level_.items.PlaceAtRest(view.ShownWorld(), place);
    } else {
        level_.items.PlaceAt(view.ShownWorld(), level_.seconds, place);
    }
}

void ItemAnimationTool::LevelShown() {
    Start();
}

void ItemAnimationTool::ModeChanged() {
    // Back in the level, shown afresh: its items start again.
    Start();
}

}  // namespace level_view
