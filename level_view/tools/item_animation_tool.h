// View > Animate items (7): every item of the level plays its moveable's
// first animation, looping, and the animated textures cycle; off, they
// stand at rest and as stored. Stays on from level to level.
#pragma once

#include "level_view/level_tool.h"
#include "world/item_animation.h"

namespace level_view {

class ItemAnimationTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    bool Playing() const override;
    void PlayOn(double seconds) override;
    void LevelShown() override;
    void ModeChanged() override;

    void SetAnimated(bool on);
    bool Animated() const { return animated_; }

private:
    // Starts the items of the level shown from the beginning.
    void Start();
    // Places every animated item at the time played, or at rest.
    void PlaceItems(bool atRest);

    bool animated_ = false;
    // For the level shown: each animated moveable's animations and items,
    // and the time played.
    struct Level {
        world::ItemAnimation items;
        double seconds = 0;
    };
    Level level_;
};

}  // namespace level_view
