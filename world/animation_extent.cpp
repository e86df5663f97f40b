/*
 * Works out the box an item fills while it animates. PosedItemBounds takes the eight corners of
 * each mesh's own box, places them with one matrix per part, and adds them to one box. ClipExtent
 * poses a clip at its sampled ticks through PoseAtTick, reusing the scratch and the matrix vector,
 * and joins the boxes of every tick into one.
 */
#include "animation_extent.h"

#include <algorithm>

namespace world {

Bounds PosedItemBounds(const World& world, const ItemPlacement& item, const std::vector<Affine>& parts) {
    Bounds box;
    // A negative pose index, or one past world.poses, returns the default box, which the header
    // calls empty.
    if (item.pose < 0 || static_cast<std::size_t>(item.pose) >= world.poses.size()) return box;
    const MoveablePose& rest = world.poses[static_cast<std::size_t>(item.pose)];
    for (const PosedMesh& posed : rest.meshes) {
        // Meshes that are not decoded, and meshes with an empty box, add nothing.
        if (posed.mesh >= world.meshes.size()) continue;
        const Bounds& own = world.meshes[posed.mesh].bounds;
        if (own.empty()) continue;
        // A part index past `parts` falls back to the resting matrix, so the empty vector that
        // ClipExtent passes gives the resting pose's box.
        const Affine placed = item.transform * (posed.part < parts.size() ? parts[posed.part] : posed.transform);
        // Each bit of `corner` picks min or max on one axis: corner 5 (binary 101) takes max x,
        // min y and max z.
        for (int corner = 0; corner < 8; ++corner)
            box.Add(
                TransformPoint(placed, Vec3{(corner & 1) ? own.max.x : own.min.x, (corner & 2) ? own.max.y : own.min.y,
                                            (corner & 4) ? own.max.z : own.min.z}));
    }
    return box;
}

Bounds ClipExtent(const World& world, const ItemPlacement& item, const MoveableAnimations& animations, std::size_t clip,
                  PoseScratch& scratch) {
    if (clip >= animations.clips.size()) return PosedItemBounds(world, item, {});
    const std::uint32_t lastTick = animations.clips[clip].LastTick();
    // A lastTick of 9 gives ten looks at ticks 0 to 9; a lastTick of 1000 is capped at
    // kMostExtentTicks looks.
    const std::size_t looks = std::min<std::size_t>(std::size_t{lastTick} + 1, kMostExtentTicks);
    Bounds box;
    std::vector<Affine> pose;
    for (std::size_t k = 0; k < looks; ++k) {
        // Whole ticks while every one is looked at; evenly spread past that.
        const double tick = looks == 1 ? 0.0 : static_cast<double>(lastTick) * static_cast<double>(k) / (looks - 1);
        PoseAtTick(animations, clip, static_cast<float>(tick), scratch, pose);
        box.Add(PosedItemBounds(world, item, pose));
    }
    return box;
}

}  // namespace world
