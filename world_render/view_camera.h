// The level view's camera, in file coordinates (x east, y down, z north):
// it looks at a focus point from `distance` away, turned by `yaw` about
// the vertical and tilted by `pitch`. The picture's up is -y and nothing
// is mirrored: looking along +z, +x is on the right. The projection is a
// perspective with no far plane and a reversed depth range (1 at the near
// plane, falling toward 0 far away), which keeps depth precise across a
// whole level.
#pragma once

#include <array>
#include <optional>

#include "base/angles.h"
#include "world/affine.h"
#include "world/world.h"

namespace world_render {

// 4 x 4, column-major, acting on column vectors: the layout GL expects.
using Matrix4 = std::array<float, 16>;

Matrix4 operator*(const Matrix4& a, const Matrix4& b);

inline constexpr float kNearPlane = 4.0f;  // file units
inline constexpr float kDefaultFovDegrees = 60.0f;

struct ViewCamera {
    world::Vec3 focus;
    float yaw = 0.0f;    // radians; 0 looks along +z, pi/2 along +x
    float pitch = 0.0f;  // radians, -pi/2..pi/2; positive looks down (toward +y)
    float distance = 1024.0f;
    float fovY = base::DegreesToRadians(kDefaultFovDegrees);  // vertical field of view, radians
    // Radians about the line of sight: positive leans the picture's up
    // toward its right (a camera of the level's own; the user's is level).
    float roll = 0.0f;
};

world::Vec3 Forward(const ViewCamera& camera);
world::Vec3 Right(const ViewCamera& camera);
world::Vec3 Up(const ViewCamera& camera);  // the picture's up
world::Vec3 Eye(const ViewCamera& camera);

// The camera at `eye` looking at `target`; nothing when they coincide.
std::optional<ViewCamera> CameraLookingAt(const world::Vec3& eye, const world::Vec3& target, float fovY);

Matrix4 ViewMatrix(const ViewCamera& camera);
// Reversed, infinite: depth = kNearPlane / distance along the view axis.
Matrix4 ProjectionMatrix(const ViewCamera& camera, float aspect);
Matrix4 ViewProjection(const ViewCamera& camera, int width, int height);

// Where pixel (x, y) of a width x height picture looks (y counted from the
// top; pixel centres at +0.5): a direction whose component along
// Forward() is 1.
world::Vec3 PixelRay(const ViewCamera& camera, int width, int height, float x, float y);
// The point seen at pixel (x, y) with depth buffer value `depth`; nothing
// for the cleared depth (no surface there).
std::optional<world::Vec3> PointAtDepth(const ViewCamera& camera, int width, int height, float x, float y, float depth);

// Whether any of the box can be inside the view of `viewProjection`.
bool BoxMayBeVisible(const Matrix4& viewProjection, const world::Bounds& box);

}  // namespace world_render
