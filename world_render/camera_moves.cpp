#include "camera_moves.h"

#include <algorithm>
#include <cmath>

#include "base/angles.h"

namespace world_render {

namespace {

constexpr float kQuarterTurn = base::kPi / 2;
constexpr float kShortestDistance = 1.0f;
constexpr float kFarthestDistance = 1.0e7f;

}  // namespace

void Orbit(ViewCamera& camera, float yawRadians, float pitchRadians) {
    camera.yaw = std::remainder(camera.yaw + yawRadians, 2.0f * base::kPi);
    camera.pitch = std::clamp(camera.pitch + pitchRadians, -kQuarterTurn, kQuarterTurn);
}

void Pan(ViewCamera& camera, float dx, float dy, int height) {
    const float perPixel =
        2.0f * camera.distance * std::tan(camera.fovY * 0.5f) / static_cast<float>(std::max(height, 1));
    camera.focus = camera.focus + Right(camera) * (-dx * perPixel);
    camera.focus = camera.focus + Up(camera) * (dy * perPixel);
}

void ZoomAbout(ViewCamera& camera, const world::Vec3& point, float factor) {
    const float scaled = camera.distance * factor;
    if (!(factor > 0.0f) || scaled < kShortestDistance || scaled > kFarthestDistance) return;
    const world::Vec3 offset{camera.focus.x - point.x, camera.focus.y - point.y, camera.focus.z - point.z};
    camera.focus = point + offset * factor;
    camera.distance = scaled;
}

void Fly(ViewCamera& camera, float forward, float right, float rise) {
    camera.focus = camera.focus + Forward(camera) * forward;
    camera.focus = camera.focus + Right(camera) * right;
    camera.focus.y -= rise;
}

void FocusOn(ViewCamera& camera, const world::Vec3& point) {
    const world::Vec3 eye = Eye(camera);
    const world::Vec3 toPoint{point.x - eye.x, point.y - eye.y, point.z - eye.z};
    const float depth = world::Dot(toPoint, Forward(camera));
    camera.distance = std::max(depth, kShortestDistance);
    camera.focus = point;
}

void FrameBox(ViewCamera& camera, const world::Bounds& box, float aspect) {
    world::Vec3 low{-512, -512, -512}, high{512, 512, 512};
    if (!box.empty()) {
        low = box.min;
        high = box.max;
    }
    const world::Vec3 centre{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f};
    const world::Vec3 right = Right(camera), up = Up(camera), forward = Forward(camera);
    const float tanY = std::tan(camera.fovY * 0.5f), tanX = tanY * std::max(aspect, 0.01f);
    // The nearest the camera may stand (looking at the centre, turned as it
    // is) with every corner of the box inside the picture.
    float distance = kShortestDistance;
    for (int k = 0; k < 8; ++k) {
        const world::Vec3 corner{(k & 1 ? high.x : low.x) - centre.x, (k & 2 ? high.y : low.y) - centre.y,
                                 (k & 4 ? high.z : low.z) - centre.z};
        const float across = std::abs(world::Dot(corner, right)), upward = std::abs(world::Dot(corner, up));
        const float ahead = world::Dot(corner, forward);
        distance = std::max({distance, across / tanX - ahead, upward / tanY - ahead, kNearPlane * 2 - ahead});
    }
    camera.focus = centre;
    camera.distance = std::min(distance, kFarthestDistance);
}

}  // namespace world_render
