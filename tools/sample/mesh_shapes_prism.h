// Template body of AddPrism (see mesh_shapes.h).
#pragma once

#include <cmath>

// Same construction as the std::function AddPrism, but the cap texture callable is a template
// parameter taken by value, so any callable taking (side, farCap) and giving a texture index
// works.
template <typename CapTexture>
void AddPrism(MeshBuilder& mesh, Point centre, Point across, Point up, Point axis, double radius,
              double halfLength, int sides, std::uint16_t rimTexture, CapTexture capTexture) {
    const double pi = std::acos(-1.0);
    const auto rimPoint = [&](int k, double along) {
        const double angle = 2 * pi * k / sides;
        return centre + (radius * std::cos(angle)) * across + (radius * std::sin(angle)) * up + along * axis;
    };
    for (int k = 0; k < sides; ++k) {
        const double middle = 2 * pi * (k + 0.5) / sides;
        const Point outward = std::cos(middle) * across + std::sin(middle) * up;
        mesh.Quad({rimPoint(k, halfLength), rimPoint(k + 1, halfLength), rimPoint(k + 1, -halfLength),
                   rimPoint(k, -halfLength)},
                  outward, rimTexture);
    }
    // capTexture is called once per cap triangle, 2 * sides times in all, with the near cap first.
    for (int far = 0; far < 2; ++far) {
        const double along = far ? -halfLength : halfLength;
        const Point outward = (far ? -1.0 : 1.0) * axis;
        for (int k = 0; k < sides; ++k) {
            mesh.Triangle({centre + along * axis, rimPoint(k, along), rimPoint(k + 1, along)}, outward,
                          capTexture(k, far != 0));
        }
    }
}
