/*
 * Turns surfaces given in absolute file units into a room's vertex, rectangle, triangle and static
 * lists. Both Surface overloads walk a grid of cells and ask Vertex for each corner. Vertex keys
 * vertices by absolute position in vertexOf_, so a corner shared by neighbouring cells or separate
 * surfaces is stored once, with x and z made relative to the constructor's origin and a colour
 * from the light function. Finish copies the accumulated geometry and adds the counts and flags,
 * leaving the builder usable.
 */
#include "room_builder.h"

#include <stdexcept>

namespace level_writer {

GridPoint operator+(GridPoint a, GridPoint b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
GridPoint operator*(int s, GridPoint a) {
    return {s * a.x, s * a.y, s * a.z};
}

RoomBuilder::RoomBuilder(int originX, int originZ, int yBottom, int yTop, Light light) : light_(std::move(light)) {
    geometry_.x = originX;
    geometry_.z = originZ;
    geometry_.yBottom = yBottom;
    geometry_.yTop = yTop;
}

void RoomBuilder::Surface(GridPoint topLeft, GridPoint right, GridPoint down, int across, int rows,
                          const std::function<SurfaceCell(int i, int j)>& cell) {
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < across; ++i) {
            const SurfaceCell c = cell(i, j);
            if (c.open) continue;
            // Corner (i + di, j + dj) of the grid: topLeft (0,0,0), right (1024,0,0) and down
            // (0,256,0) give cell (1,0) corners from (1024,0,0) to (2048,256,0), and its left
            // corners reuse the indices of cell (0,0)'s right ones.
            const auto at = [&](int di, int dj) { return Vertex(topLeft + (i + di) * right + (j + dj) * down); };
            const std::uint16_t tl = at(0, 0), tr = at(1, 0), br = at(1, 1), bl = at(0, 1);
            // The split runs along the tr-bl diagonal, and both triangles keep the rectangle's
            // clockwise order.
            if (c.triangles) {
                geometry_.triangles.push_back({{tl, tr, bl}, c.texture});
                geometry_.triangles.push_back({{tr, br, bl}, c.texture});
            } else {
                geometry_.rectangles.push_back({{tl, tr, br, bl}, c.texture});
            }
        }
    }
}

void RoomBuilder::Surface(GridPoint topLeft, GridPoint right, GridPoint down, int across, int rows,
                          std::uint16_t texture, const std::function<bool(int i, int j)>& open) {
    Surface(topLeft, right, down, across, rows, [&](int i, int j) {
        // An empty `open` leaves every cell closed.
        return SurfaceCell{open && open(i, j), texture, false};
    });
}

void RoomBuilder::Static(GridPoint at, std::uint16_t rotation, std::uint16_t meshId) {
    RoomStatic placed;
    placed.x = at.x;
    placed.y = at.y;
    placed.z = at.z;
    placed.rotation = rotation;
    placed.colour = light_(at);
    placed.meshId = meshId;
    geometry_.statics.push_back(placed);
}

RoomGeometry RoomBuilder::Finish(std::uint16_t xSectors, std::uint16_t zSectors, std::uint16_t alternateRoom,
                                 std::uint16_t flags) const {
    RoomGeometry room = geometry_;
    room.numXSectors = xSectors;
    room.numZSectors = zSectors;
    room.alternateRoom = alternateRoom;
    room.flags = flags;
    return room;
}

std::uint16_t RoomBuilder::Vertex(const GridPoint& p) {
    const std::array<int, 3> key{p.x, p.y, p.z};
    const auto known = vertexOf_.find(key);
    if (known != vertexOf_.end()) return known->second;
    // The check comes before adding, so indices stay within 0 to 32766; positions already stored
    // return above and never count.
    if (geometry_.vertices.size() >= 0x7FFF) throw std::length_error("a room holds at most 32767 vertices");
    RoomVertex v;
    v.x = static_cast<std::int16_t>(p.x - geometry_.x);
    v.y = static_cast<std::int16_t>(p.y);
    v.z = static_cast<std::int16_t>(p.z - geometry_.z);
    v.colour = light_(p);
    const auto index = static_cast<std::uint16_t>(geometry_.vertices.size());
    geometry_.vertices.push_back(v);
    vertexOf_.emplace(key, index);
    return index;
}

}  // namespace level_writer
