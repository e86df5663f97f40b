#include "camera_moves.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kQuarterTurn = 1.57079633f;
constexpr float kShortestDistance = 1.0f;
constexpr float kFarthestDistance = 1.0e7f;

float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Along(const Vec3& from, const Vec3& direction, float scale) {
    return Vec3{from.x + direction.x * scale, from.y + direction.y * scale, from.z + direction.z * scale};
}

}  // namespace

void Orbit(ViewCamera& camera, float yawRadians, float pitchRadians) {
    camera.yaw = std::remainder(camera.yaw + yawRadians, 2.0f * 3.14159265f);
    camera.pitch = std::clamp(camera.pitch + pitchRadians, -kQuarterTurn, kQuarterTurn);
}

void Pan(ViewCamera& camera, float dx, float dy, int height) {
    const float perPixel =
        2.0f * camera.distance * std::tan(camera.fovY * 0.5f) / static_cast<float>(std::max(height, 1));
    camera.focus = Along(camera.focus, Right(camera), -dx * perPixel);
    camera.focus = Along(camera.focus, Up(camera), dy * perPixel);
}

void ZoomAbout(ViewCamera& camera, const Vec3& point, float factor) {
    const float scaled = camera.distance * factor;
    if (!(factor > 0.0f) || scaled < kShortestDistance || scaled > kFarthestDistance) return;
    const Vec3 offset{camera.focus.x - point.x, camera.focus.y - point.y, camera.focus.z - point.z};
    camera.focus = Along(point, offset, factor);
    camera.distance = scaled;
}

void Fly(ViewCamera& camera, float forward, float right, float rise) {
    camera.focus = Along(camera.focus, Forward(camera), forward);
    camera.focus = Along(camera.focus, Right(camera), right);
    camera.focus.y -= rise;
}

void FocusOn(ViewCamera& camera, const Vec3& point) {
    const Vec3 eye = Eye(camera);
    const Vec3 toPoint{point.x - eye.x, point.y - eye.y, point.z - eye.z};
    const float depth = Dot(toPoint, Forward(camera));
    camera.distance = std::max(depth, kShortestDistance);
    camera.focus = point;
}

void FrameBox(ViewCamera& camera, const Bounds& box, float aspect) {
    Vec3 centre{0, 0, 0};
    float radius = 1024.0f;
    if (!box.empty()) {
        centre = Vec3{(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f, (box.min.z + box.max.z) * 0.5f};
        const Vec3 half{box.max.x - centre.x, box.max.y - centre.y, box.max.z - centre.z};
        radius = std::max(std::sqrt(Dot(half, half)), 64.0f);
    }
    // The narrower of the two fields of view must hold the bounding sphere.
    const float halfY = camera.fovY * 0.5f;
    const float halfX = std::atan(std::tan(halfY) * std::max(aspect, 0.01f));
    camera.focus = centre;
    camera.distance = std::clamp(radius / std::sin(std::min(halfX, halfY)), kShortestDistance, kFarthestDistance);
}
