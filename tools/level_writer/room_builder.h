#pragma once
// Builds a room's geometry from surfaces given in absolute file units: grids
// of rectangles (or pairs of triangles) whose shared corners become one
// vertex each, lit by a function of the position.
#include <cstdint>
#include <functional>
#include <map>
#include <array>

#include "level_records.h"

namespace level_writer {

struct GridPoint {
    int x = 0, y = 0, z = 0;
};
GridPoint operator+(GridPoint a, GridPoint b);
GridPoint operator*(int s, GridPoint a);

// One cell of a surface: left out (a doorway), or a rectangle, or two
// triangles, with an object texture (| kDoubleSided for both sides).
struct SurfaceCell {
    bool open = false;
    std::uint16_t texture = 0;
    bool triangles = false;
};

class RoomBuilder {
public:
    // The light of a vertex or static at a position, as a 15-bit colour.
    using Light = std::function<std::uint16_t(const GridPoint&)>;

    RoomBuilder(int originX, int originZ, int yBottom, int yTop, Light light);

    // A grid of `across` x `rows` cells from `topLeft`, each `right` wide
    // and `down` high. Its front, the side seen with the corners running
    // clockwise, faces along down x right; the texture region stands
    // upright on each cell as seen from the front.
    void Surface(GridPoint topLeft, GridPoint right, GridPoint down, int across, int rows,
                 const std::function<SurfaceCell(int i, int j)>& cell);
    // Every cell a rectangle of `texture`, except where `open` is true.
    void Surface(GridPoint topLeft, GridPoint right, GridPoint down, int across, int rows, std::uint16_t texture,
                 const std::function<bool(int i, int j)>& open = {});

    // A static mesh of id `meshId` placed at `at`, lit as the room there.
    void Static(GridPoint at, std::uint16_t rotation, std::uint16_t meshId);

    std::size_t VertexCount() const { return geometry_.vertices.size(); }

    RoomGeometry Finish(std::uint16_t xSectors, std::uint16_t zSectors, std::uint16_t alternateRoom = kNoAlternateRoom,
                        std::uint16_t flags = 0) const;

private:
    std::uint16_t Vertex(const GridPoint& p);

    RoomGeometry geometry_;
    Light light_;
    std::map<std::array<int, 3>, std::uint16_t> vertexOf_;
};

}  // namespace level_writer
