/*
 * Collects one mesh's faces and turns view-term points into level vertices. Quad and Triangle
 * reorder corners so the drawn side faces `outward`, then pass each corner to Vertex. Vertex
 * appends a fresh vertex on every call, so no two faces share one, along with either a shade or a
 * normal as chosen at construction. Finish copies the mesh and fills in its bounding centre and
 * radius.
 */
#include "mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point operator*(double s, Point a) {
    return {s * a.x, s * a.y, s * a.z};
}
Point Cross(Point a, Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

namespace {

// Rounds to the nearest integer and throws rather than letting a coordinate wrap outside int16.
std::int16_t Coordinate(double v) {
    const long rounded = std::lround(v);
    if (rounded < -32768 || rounded > 32767) {
        throw std::out_of_range("sample coordinate out of 16-bit range");
    }
    return static_cast<std::int16_t>(rounded);
}

// View terms to the level's axes.
level_writer::MeshVertex ToLevel(Point p) {
    return {Coordinate(-p.x), Coordinate(-p.y), Coordinate(p.z)};
}

}  // namespace

std::uint16_t MeshBuilder::Vertex(Point p, Point normal) {
    // Checking before the push keeps the returned index within 0 to 32766.
    if (mesh.vertices.size() >= 0x7FFF) {
        throw std::length_error("too many vertices in a sample mesh");
    }
    mesh.vertices.push_back(ToLevel(p));
    const double length = std::sqrt(Dot(normal, normal));
    // A zero normal gives a zero unit vector instead of a division by zero.
    const Point unit = length > 0 ? (1.0 / length) * normal : Point{};
    if (useShades) {
        // In view terms unit.z is how much the face points at the viewer: 1 gives 8192, sideways
        // gives 4096 and away gives 0.
        mesh.shades.push_back(static_cast<std::int16_t>(4096 + 4096 * unit.z));
    } else {
        mesh.normals.push_back(ToLevel(16384.0 * unit));
    }
    return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

// The screen is the view-terms plane seen from +Z: a face is drawn when its
// corners run clockwise as the viewer sees its outside, that is when
// (c1 - c0) x (c_last - c0) points inwards.
void MeshBuilder::Quad(std::array<Point, 4> corners, Point outward, std::uint16_t texture) {
    // For c0 (-1,1,0), c1 (1,1,0), c3 (-1,-1,0) and outward (0,0,1), the cross is (0,0,-4), the
    // dot is negative and the order stays. Reversed corners give a positive dot and get mirrored.
    if (Dot(Cross(corners[1] - corners[0], corners[3] - corners[0]), outward) > 0) {
        corners = {corners[1], corners[0], corners[3], corners[2]};
    }
    level_writer::MeshRectangle face;
    for (std::size_t k = 0; k < 4; ++k) {
        face.vertices[k] = Vertex(corners[k], outward);
    }
    face.texture = texture;
    mesh.rectangles.push_back(face);
}

void MeshBuilder::Triangle(std::array<Point, 3> corners, Point outward, std::uint16_t texture) {
    if (Dot(Cross(corners[1] - corners[0], corners[2] - corners[0]), outward) > 0) {
        std::swap(corners[1], corners[2]);
    }
    level_writer::MeshTriangle face;
    for (std::size_t k = 0; k < 3; ++k) {
        face.vertices[k] = Vertex(corners[k], outward);
    }
    face.texture = texture;
    mesh.triangles.push_back(face);
}

level_writer::Mesh MeshBuilder::Finish() const {
    level_writer::Mesh finished = mesh;
    if (finished.vertices.empty()) {
        return finished;
    }
    auto lowest = finished.vertices.front();
    auto highest = lowest;
    for (const auto& v : finished.vertices) {
        lowest = {std::min(lowest.x, v.x), std::min(lowest.y, v.y), std::min(lowest.z, v.z)};
        highest = {std::max(highest.x, v.x), std::max(highest.y, v.y), std::max(highest.z, v.z)};
    }
    // Integer division truncates toward zero, so x from -5 to 0 gives a centre of -2.
    finished.centre = {static_cast<std::int16_t>((lowest.x + highest.x) / 2),
                       static_cast<std::int16_t>((lowest.y + highest.y) / 2),
                       static_cast<std::int16_t>((lowest.z + highest.z) / 2)};
    double radius = 0;
    for (const auto& v : finished.vertices) {
        const Point d{double(v.x - finished.centre.x), double(v.y - finished.centre.y),
                      double(v.z - finished.centre.z)};
        radius = std::max(radius, std::sqrt(Dot(d, d)));
    }
    // Rounded up, so every vertex lies within the radius.
    finished.radius = static_cast<std::int32_t>(std::ceil(radius));
    return finished;
}
