// An estimate of the picture area a face may cover, for the bound on a
// frame's work (bounded_frame.h). What a frame costs a software renderer
// is mostly the area its faces cover, not their number, so each face is
// kept as the sphere about its corners and measured by the rectangle that
// holds the sphere's picture: never less than the face covers, and a few
// arithmetic operations a face.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "buffer_records.h"
#include "view_camera.h"

namespace world_render {

// The sphere about a face's corners, in its owner's frame (world
// coordinates for rooms, the mesh's own frame for meshes).
struct FaceSphere {
    float x = 0, y = 0, z = 0, radius = 0;
};

// The sphere about the box of `count` corners (3 or 4). Always inline: the
// upload takes one for each of a level's million faces, and a call returns
// the sphere in two registers that the caller joins through memory, a
// stall a face (the compiler does not inline it by itself).
[[gnu::always_inline]] inline FaceSphere SphereAbout(const world::Vec3* corners, int count) {
    world::Vec3 low = corners[0], high = corners[0];
    for (int k = 1; k < count; ++k) {
        low = world::Vec3{std::min(low.x, corners[k].x), std::min(low.y, corners[k].y), std::min(low.z, corners[k].z)};
        high =
            world::Vec3{std::max(high.x, corners[k].x), std::max(high.y, corners[k].y), std::max(high.z, corners[k].z)};
    }
    FaceSphere sphere{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f, 0.0f};
    float farthest = 0.0f;
    for (int k = 0; k < count; ++k) {
        const float dx = corners[k].x - sphere.x, dy = corners[k].y - sphere.y, dz = corners[k].z - sphere.z;
        farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
    }
    // A hair over, so that rounding never leaves a corner outside.
    sphere.radius = std::sqrt(farthest) * 1.0001f;
    return sphere;
}

class FaceWorkEstimator {
public:
    // For a view-projection of the level view's camera (a perspective whose
    // clip w is the distance along the view axis).
    explicit FaceWorkEstimator(const Matrix4& viewProjection);

    // Room faces: their spheres are in world coordinates.
    void UseWorldFrame();
    // Faces of a mesh placed by `instance`.
    void UseInstance(const InstanceRecord& instance);

    // The share of the picture (0..1) that the rectangle about the
    // sphere's picture covers within the picture: 1 when the sphere
    // reaches the eye's plane, 0 when it lies off the picture or wholly
    // before the near plane.
    double PictureShare(const FaceSphere& sphere) const;

private:
    struct Rows {
        float x[4], y[4], w[4];
    };
    Matrix4 viewProjection_;
    // The picture's scale across and up for a unit of the view's frame.
    float scaleX_ = 1, scaleY_ = 1;
    Rows rows_{};            // from the faces' frame to clip x, y and w
    float radiusScale_ = 1;  // how much the frame may stretch a length
};

}  // namespace world_render
