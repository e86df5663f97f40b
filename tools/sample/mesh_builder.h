// Builds one mesh of the sample level from points in view terms: X to the
// right of the screen, Y up, Z towards the viewer at the default camera.
// The level stores (-X, -Y, Z). Faces are given with their outward normal
// and wound so that the side facing out is the one drawn.
#pragma once

#include <array>
#include <cstdint>

#include "level_writer.h"

struct Point {
    double x = 0, y = 0, z = 0;
};

Point operator+(Point a, Point b);
Point operator-(Point a, Point b);
Point operator*(double s, Point a);
Point Cross(Point a, Point b);
double Dot(Point a, Point b);

class MeshBuilder {
public:
    // Shades in place of normals for meshes that ask for them.
    explicit MeshBuilder(bool shades) : useShades(shades) {}

    // Corners top-left, top-right, bottom-right, bottom-left as seen from
    // the outside when `outward` points at the viewer; given the other way
    // round they are mirrored so the outside stays the drawn side.
    void Quad(std::array<Point, 4> corners, Point outward, std::uint16_t texture);
    void Triangle(std::array<Point, 3> corners, Point outward, std::uint16_t texture);

    level_writer::Mesh Finish() const;

private:
    std::uint16_t Vertex(Point p, Point normal);

    bool useShades;
    level_writer::Mesh mesh;
};
