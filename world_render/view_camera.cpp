/*
 * Derives the camera's orthonormal frame from yaw, pitch and roll, and builds from it the view
 * matrix and the reversed, far-plane-free perspective. PixelRay and PointAtDepth invert the same
 * projection: a stored depth of kNearPlane / distance is turned back into a point along a pixel's
 * ray. BoxMayBeVisible tests axis-aligned boxes against the clip planes read straight out of a
 * combined view-projection matrix.
 */
#include "view_camera.h"

#include <algorithm>
#include <cmath>

namespace world_render {

// Element (row, column) is the sum over k of a(row, k) · b(k, column), so a * b applies b first.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 product{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
            product[column * 4 + row] = sum;
        }
    }
    return product;
}

// Yaw 0 and pitch 0 give (0, 0, 1); a positive pitch raises +y, which is downward.
world::Vec3 Forward(const ViewCamera& camera) {
    const float c = std::cos(camera.pitch);
    return world::Vec3{std::sin(camera.yaw) * c, std::sin(camera.pitch), std::cos(camera.yaw) * c};
}

// From the yaw alone, so that looking straight up or down keeps a right;
// then turned by the roll.
world::Vec3 Right(const ViewCamera& camera) {
    const world::Vec3 level{std::cos(camera.yaw), 0.0f, -std::sin(camera.yaw)};
    // Without roll, the level right vector is returned as is.
    if (camera.roll == 0.0f) return level;
    const world::Vec3 levelUp = world::Cross(level, Forward(camera));
    // Rotates the level right vector about the line of sight by the roll angle.
    return level * std::cos(camera.roll) - levelUp * std::sin(camera.roll);
}

// Right x Forward: with y down this is -y when looking level.
world::Vec3 Up(const ViewCamera& camera) {
    const world::Vec3 r = Right(camera), f = Forward(camera);
    return world::Vec3{r.y * f.z - r.z * f.y, r.z * f.x - r.x * f.z, r.x * f.y - r.y * f.x};
}

world::Vec3 Eye(const ViewCamera& camera) {
    // The eye sits `distance` behind the focus along Forward; a distance of 0 puts it at the
    // focus.
    return camera.focus + Forward(camera) * -camera.distance;
}

std::optional<ViewCamera> CameraLookingAt(const world::Vec3& eye, const world::Vec3& target, float fovY) {
    const world::Vec3 d{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const float length = world::Length(d);
    // Written as !(length > 0) so that a NaN length also fails; an infinite length from huge
    // coordinates fails as well.
    if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
    ViewCamera camera;
    camera.focus = target;
    camera.distance = length;
    camera.fovY = fovY;
    // The clamp keeps rounding from pushing the ratio past ±1, where asin would return NaN.
    camera.pitch = std::asin(std::clamp(d.y / length, -1.0f, 1.0f));
    // Straight up or down the yaw is free: 0 keeps +x on the right.
    camera.yaw = (d.x == 0.0f && d.z == 0.0f) ? 0.0f : std::atan2(d.x, d.z);
    return camera;
}

Matrix4 ViewMatrix(const ViewCamera& camera) {
    const world::Vec3 r = Right(camera), u = Up(camera), f = Forward(camera), e = Eye(camera);
    // GL's eye looks down its -z axis, so the third row of the view matrix is the back vector.
    const world::Vec3 b{-f.x, -f.y, -f.z};
    // In column-major order, the rows of the rotation are right, up and back, and the last column
    // moves the eye to the origin.
    return Matrix4{r.x,
                   u.x,
                   b.x,
                   0.0f,
                   r.y,
                   u.y,
                   b.y,
                   0.0f,
                   r.z,
                   u.z,
                   b.z,
                   0.0f,
                   -world::Dot(r, e),
                   -world::Dot(u, e),
                   -world::Dot(b, e),
                   1.0f};
}

Matrix4 ProjectionMatrix(const ViewCamera& camera, float aspect) {
    // The cotangent of half the field of view: 60° gives 1 / tan 30° ≈ 1.732.
    const float f = 1.0f / std::tan(camera.fovY * 0.5f);
    Matrix4 p{};
    p[0] = f / aspect;
    p[5] = f;
    // Clip w becomes the distance in front of the eye, and clip z stays kNearPlane, so NDC z = 4 /
    // distance: 1 at 4 units, 0.5 at 8, and never 0.
    p[11] = -1.0f;
    p[14] = kNearPlane;
    return p;
}

Matrix4 ViewProjection(const ViewCamera& camera, int width, int height) {
    // Sizes below 1 clamp to 1, so a zero height never divides.
    const float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
    return ProjectionMatrix(camera, aspect) * ViewMatrix(camera);
}

world::Vec3 PixelRay(const ViewCamera& camera, int width, int height, float x, float y) {
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    const float tanY = std::tan(camera.fovY * 0.5f), tanX = tanY * w / h;
    // Pixel centres map to -1..1: x = 0 in a width of 4 gives 2 · 0.5 / 4 - 1 = -0.75 of tanX.
    const float across = (2.0f * (x + 0.5f) / w - 1.0f) * tanX;
    // The sign flips because y counts down from the top while Up points up.
    const float upward = (1.0f - 2.0f * (y + 0.5f) / h) * tanY;
    return Forward(camera) + Right(camera) * across + Up(camera) * upward;
}

std::optional<world::Vec3> PointAtDepth(const ViewCamera& camera, int width, int height, float x, float y,
                                        float depth) {
    if (!(depth > 0.0f)) return std::nullopt;
    // Depth is kNearPlane / distance, so the distance along the axis is kNearPlane / depth; the
    // ray's forward part is 1, so scaling by it lands on the surface. A cleared depth of 0 or a
    // NaN depth fails the test above.
    return Eye(camera) + PixelRay(camera, width, height, x, y) * (kNearPlane / depth);
}

bool BoxMayBeVisible(const Matrix4& m, const world::Bounds& box) {
    if (box.empty()) return false;
    // Clip space keeps -w <= x, y <= w and z <= w (the near plane); each
    // plane is row 3 plus or minus another row.
    const auto row = [&](int r) { return std::array<float, 4>{m[r], m[4 + r], m[8 + r], m[12 + r]}; };
    const std::array<float, 4> w = row(3), x = row(0), y = row(1), z = row(2);
    // Only five planes are tested, because the projection has no far plane.
    const std::array<float, 4> planes[5] = {
        {w[0] + x[0], w[1] + x[1], w[2] + x[2], w[3] + x[3]}, {w[0] - x[0], w[1] - x[1], w[2] - x[2], w[3] - x[3]},
        {w[0] + y[0], w[1] + y[1], w[2] + y[2], w[3] + y[3]}, {w[0] - y[0], w[1] - y[1], w[2] - y[2], w[3] - y[3]},
        {w[0] - z[0], w[1] - z[1], w[2] - z[2], w[3] - z[3]},
    };
    for (const auto& p : planes) {
        // The box corner farthest along the plane's normal.
        const float fx = p[0] >= 0 ? box.max.x : box.min.x;
        const float fy = p[1] >= 0 ? box.max.y : box.min.y;
        const float fz = p[2] >= 0 ? box.max.z : box.min.z;
        // If even the corner farthest along the normal is behind a plane, the whole box is
        // outside. The test is conservative: a box near a corner of the frustum can pass without
        // being visible.
        if (p[0] * fx + p[1] * fy + p[2] * fz + p[3] < 0.0f) return false;
    }
    return true;
}

}  // namespace world_render
