/*
 * Builds a FrameSource that renders a world's first item over time. Each frame's callback poses
 * the item at the clip's tick, or at rest without a clip. It then turns the item about the
 * vertical at the given rate and places the resulting part transforms in the renderer. The camera
 * is fixed once, from a box covering the posed meshes and, when turning, every angle. The posing
 * scratch lives in a shared_ptr held by the callback, so it lasts as long as the source.
 */
#include "animation_frames.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/angles.h"
#include "world/animation_extent.h"
#include "world/animation_pose.h"
#include "world_render/prepared_level.h"

namespace video {

namespace {

struct Posing {
    world::PoseScratch scratch;
    std::vector<world::Affine> pose, parts;
};

// Poses the moveable at `tick` of the clip, or at rest without one.
void Pose(const world::MoveablePose& rest, const world::MoveableAnimations& animations, std::optional<std::size_t> clip,
          float tick, Posing& posing) {
    if (clip)
        world::PoseAtTick(animations, *clip, tick, posing.scratch, posing.pose);
    else
        posing.pose = rest.parts;
}

// The box of the item's meshes posed at each tick looked at, widened to
// what any turn about the vertical through the origin sweeps.
world::Bounds SweptBox(const world::World& world, const world::MoveableAnimations& animations,
                       std::optional<std::size_t> clip, bool turning, world::PoseScratch& scratch) {
    const world::ItemPlacement& item = world.items[0];
    // No clip: a clip index past the animations' own, whose extent is the resting pose's box.
    world::Bounds box = world::ClipExtent(world, item, animations, clip.value_or(animations.clips.size()), scratch);
    if (box.empty()) box.Add(item.position);
    if (!turning) return box;
    float reach = 0;
    // Finds the largest horizontal distance of the box's corners from the vertical axis. A box
    // with x in -1..3 and z in 0..4 gives reach 5, from corner (3, 4), so x and z both become
    // -5..5.
    for (const float x : {box.min.x, box.max.x})
        for (const float z : {box.min.z, box.max.z}) reach = std::max(reach, std::hypot(x, z));
    box.min.x = box.min.z = -reach;
    box.max.x = box.max.z = reach;
    return box;
}

}  // namespace

double ClipSeconds(const world::MoveableAnimations& animations, std::size_t clip) {
    return animations.clips[clip].LastTick() / kTicksPerSecond;
}

FrameSource AnimationFrames(const world::World& world, const world::MoveableAnimations& animations,
                            std::optional<std::size_t> clip, float degreesPerSecond, int fps, std::size_t count,
                            float aspect) {
    auto posing = std::make_shared<Posing>();
    FrameSource source;
    source.count = count;
    // With no item, or with a first item whose pose is kMarker, the camera frames the whole
    // world's bounds and nothing is placed.
    if (world.items.empty() || world.items[0].pose == world::kMarker) {
        const world::Bounds box = world.bounds;
        source.ready = [box, aspect](std::size_t, world_render::WorldRenderer&) {
            return world_render::StartingCamera(box, aspect);
        };
        return source;
    }
    const world_render::ViewCamera camera = world_render::StartingCamera(
        SweptBox(world, animations, clip, degreesPerSecond != 0.0f, posing->scratch), aspect);
    // world and animations are captured by reference, so they must outlive the returned source.
    source.ready = [&world, &animations, clip, degreesPerSecond, fps, camera, posing](
                       std::size_t frame, world_render::WorldRenderer& renderer) {
        const double seconds = static_cast<double>(frame) / fps;
        double tick = seconds * kTicksPerSecond;
        const std::uint32_t lastTick = clip ? animations.clips[*clip].LastTick() : 0;
        // Past the clip's end the tick loops over lastTick + 1 ticks. With lastTick 30, a tick of
        // 40 becomes 9. A one-tick clip, or no clip, stays at 0.
        if (tick > lastTick) tick = lastTick == 0 ? 0.0 : std::min<double>(std::fmod(tick, lastTick + 1.0), lastTick);
        const world::ItemPlacement& item = world.items[0];
        Pose(world.poses[static_cast<std::size_t>(item.pose)], animations, clip, static_cast<float>(tick), *posing);
        // Only the fraction of a whole turn is kept, so the angle stays within one revolution
        // however many frames run.
        const double turns = std::fmod(seconds * degreesPerSecond / 360.0, 1.0);
        const world::Affine turn = world::RotationY(static_cast<float>(turns * 2.0 * base::kPi));
        posing->parts.clear();
        // The turn is applied after the item's own transform, so the item spins about the vertical
        // through the world origin, as SweptBox assumed when widening the box.
        for (const world::Affine& part : posing->pose) posing->parts.push_back(turn * item.transform * part);
        renderer.PlaceItem(0, posing->parts);
        return camera;
    };
    return source;
}

}  // namespace video
