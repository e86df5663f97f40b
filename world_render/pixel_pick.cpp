#include "pixel_pick.h"

namespace world_render {

std::optional<world::RayHit> PickPixel(const world::World& world, const world::PageSet* pages, const ViewCamera& camera,
                                       int width, int height, int x, int y, bool alternateState) {
    // Its component along the view axis is 1: a step of kNearPlane along
    // it reaches the near plane.
    const world::Vec3 direction = PixelRay(camera, width, height, static_cast<float>(x), static_cast<float>(y));
    const world::Vec3 start = Eye(camera) + direction * kNearPlane;
    std::optional<world::RayHit> hit = world::CastRay(world, start, direction, alternateState, pages);
    if (hit) hit->distance += kNearPlane;
    return hit;
}

}  // namespace world_render
