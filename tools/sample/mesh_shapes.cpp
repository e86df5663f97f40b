/*
 * Adds solids to a MeshBuilder as quads and triangles and leaves the winding to Quad and Triangle.
 * Face derives each outward direction as u x v, so every caller picks u and v whose cross product
 * points out of the solid.
 */
#include "mesh_shapes.h"

#include <cmath>

namespace {

// One face: centre c, half-extent vectors u (to the right as seen from
// outside) and v (up as seen from outside).
void Face(MeshBuilder& mesh, Point c, Point u, Point v, std::uint16_t texture) {
    // The length of the cross product does not matter, because Vertex normalises it.
    mesh.Quad({c - u + v, c + u + v, c + u - v, c - u - v}, Cross(u, v), texture);
}

}  // namespace

void AddBox(MeshBuilder& mesh, Point low, Point high, const BoxTextures& textures) {
    const Point c = 0.5 * (low + high);
    const Point h = 0.5 * (high - low);
    const Point x{h.x, 0, 0};
    const Point y{0, h.y, 0};
    const Point z{0, 0, h.z};
    // For the back, (-x) x y = -z; for the right, (-z) x y = +x; for the top, x x (-z) = +y.
    Face(mesh, c + z, x, y, textures.front);
    Face(mesh, c - z, -1.0 * x, y, textures.back);
    Face(mesh, c + x, -1.0 * z, y, textures.right);
    Face(mesh, c - x, z, y, textures.left);
    Face(mesh, c + y, x, -1.0 * z, textures.top);
    Face(mesh, c - y, x, z, textures.bottom);
}

void AddTwoSidedPanel(MeshBuilder& mesh, Point centre, Point across, double width, double height,
                      std::uint16_t texture) {
    const Point u = (width / 2) * across;
    const Point v{0, height / 2, 0};
    Face(mesh, centre, u, v, texture);
    // Negating u reverses the outward direction, which makes this the back face with its own
    // vertices.
    Face(mesh, centre, -1.0 * u, v, texture);
}

void AddPrism(MeshBuilder& mesh, Point centre, Point across, Point up, Point axis, double radius, double halfLength,
              int sides, std::uint16_t rimTexture,
              const std::function<std::uint16_t(int side, bool farCap)>& capTexture) {
    const double pi = std::acos(-1.0);
    const auto rimPoint = [&](int k, double along) {
        // With 10 sides, rim quad 0 runs from 0 to 36 degrees and faces out at 18.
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
    // far 0 is the cap at +halfLength, facing along axis.
    for (int far = 0; far < 2; ++far) {
        const double along = far ? -halfLength : halfLength;
        const Point outward = (far ? -1.0 : 1.0) * axis;
        for (int k = 0; k < sides; ++k) {
            mesh.Triangle({centre + along * axis, rimPoint(k, along), rimPoint(k + 1, along)}, outward,
                          capTexture(k, far != 0));
        }
    }
}
