#include "flat_world.h"

#include <cmath>

#include "world_render/world_layout.h"

namespace {

Vec3 Row(const InstanceRecord& instance, const Vec3& p, bool point) {
    const auto row = [&](int r) {
        const float* m = instance.rows[r];
        return m[0] * p.x + m[1] * p.y + m[2] * p.z + (point ? m[3] : 0.0f);
    };
    return Vec3{row(0), row(1), row(2)};
}

std::uint8_t NormalByte(float component) {
    return static_cast<std::uint8_t>(128 + std::lround(std::fmax(-1.0f, std::fmin(1.0f, component)) * 127.0f));
}

WorldVertex Placed(const InstanceRecord& instance, WorldVertex corner) {
    const Vec3 p = Row(instance, Vec3{corner.x, corner.y, corner.z}, true);
    corner.x = p.x;
    corner.y = p.y;
    corner.z = p.z;
    if (corner.a == 0) {
        const Vec3 n =
            Row(instance, Vec3{(corner.r - 128) / 127.0f, (corner.g - 128) / 127.0f, (corner.b - 128) / 127.0f}, false);
        corner.r = NormalByte(n.x);
        corner.g = NormalByte(n.y);
        corner.b = NormalByte(n.z);
    }
    return corner;
}

}  // namespace

std::vector<WorldVertex> FlattenWorld(const World& world) {
    const WorldLayout layout = PlanWorld(world);
    std::vector<WorldVertex> laid(layout.corners);
    WriteCorners(world, layout, laid.data());
    std::vector<WorldVertex> flat;
    flat.reserve(layout.corners + layout.placedTriangles * 3);
    for (int p = 0; p < kPassCount; ++p) {
        for (const RoomRange& range : layout.roomRanges[p])
            flat.insert(flat.end(), laid.begin() + range.corners.first,
                        laid.begin() + range.corners.first + range.corners.count);
        for (const PlacedMesh& placed : layout.placed) {
            const CornerRange& range = layout.meshRanges[placed.mesh][p];
            for (std::uint32_t k = 0; k < range.count; ++k)
                flat.push_back(Placed(placed.instance, laid[range.first + k]));
        }
    }
    return flat;
}
