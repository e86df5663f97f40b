#include "camera_moves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/angles.h"

namespace world_render {

namespace {

constexpr float kQuarterTurn = base::kPi / 2;
constexpr float kShortestDistance = 1.0f;
constexpr float kFarthestDistance = 1.0e7f;

// The box's corners along one axis of the picture (across or up) and
// ahead, from its centre. Standing `distance` back from a focus slid
// `slide` along the axis from the centre, corner k lands at
// (along[k] - slide) / ((distance + ahead[k]) * tan) in the picture, -1
// to 1 when inside.
using Corners = std::array<float, 8>;

// The least distance at which some slide puts every corner inside along
// the axis: corners i and j both fit once
// along[i] - tan (d + ahead[i]) <= along[j] + tan (d + ahead[j]).
float LeastDistance(const Corners& along, const Corners& ahead, float tan) {
    float least = -std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < along.size(); ++i) {
        for (std::size_t j = 0; j < along.size(); ++j)
            least = std::max(least, (along[i] - along[j]) / (2 * tan) - (ahead[i] + ahead[j]) * 0.5f);
    }
    return least;
}

// The slide at `distance` that leaves even margins on both sides of the
// axis: between the slide that puts a corner on one edge and the one that
// puts a corner on the other, where the outermost corners lie equally far
// out (their sum falls as the slide grows).
float EvenSlide(const Corners& along, const Corners& ahead, float tan, float distance) {
    float low = -std::numeric_limits<float>::max(), high = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < along.size(); ++k) {
        low = std::max(low, along[k] - tan * (distance + ahead[k]));
        high = std::min(high, along[k] + tan * (distance + ahead[k]));
    }
    if (low > high) std::swap(low, high);
    const auto outermost = [&](float slide) {
        float least = std::numeric_limits<float>::max(), most = -least;
        for (std::size_t k = 0; k < along.size(); ++k) {
            const float at = (along[k] - slide) / (distance + ahead[k]);
            least = std::min(least, at);
            most = std::max(most, at);
        }
        return least + most;
    };
    for (int halving = 0; halving < 40; ++halving) {
        const float middle = (low + high) * 0.5f;
        if (outermost(middle) > 0) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) * 0.5f;
}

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
    // Each corner across, up and ahead of the centre, in the camera's frame.
    Corners across{}, upward{}, ahead{};
    for (int k = 0; k < 8; ++k) {
        const world::Vec3 corner{(k & 1 ? high.x : low.x) - centre.x, (k & 2 ? high.y : low.y) - centre.y,
                                 (k & 4 ? high.z : low.z) - centre.z};
        across[k] = world::Dot(corner, right);
        upward[k] = world::Dot(corner, up);
        ahead[k] = world::Dot(corner, forward);
    }
    // As near as the corners let the camera stand, every one before the
    // near plane; then the focus slid across the view to even margins.
    float distance =
        std::max({kShortestDistance, LeastDistance(across, ahead, tanX), LeastDistance(upward, ahead, tanY)});
    for (const float a : ahead) distance = std::max(distance, kNearPlane * 2 - a);
    const float slideX = EvenSlide(across, ahead, tanX, distance), slideY = EvenSlide(upward, ahead, tanY, distance);
    camera.focus = centre + right * slideX + up * slideY;
    camera.distance = std::min(distance, kFarthestDistance);
}

void FrameWithMargins(ViewCamera& camera, const world::Bounds& box, float aspect) {
    world::Bounds grown = box;
    if (!box.empty()) {
        const float side = std::max({box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z});
        const float margin = side * kFrameMargin;
        grown.min = world::Vec3{box.min.x - margin, box.min.y - margin, box.min.z - margin};
        grown.max = world::Vec3{box.max.x + margin, box.max.y + margin, box.max.z + margin};
    }
    FrameBox(camera, grown, aspect);
}

}  // namespace world_render
