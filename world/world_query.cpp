#include "world_query.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "page_pixels.h"

namespace world {

namespace {

struct Ray {
    Vec3 origin, direction;
};

// The ray in the frame of a rigid placement: the inverse of its rotation
// is its transpose.
Ray IntoFrame(const Affine& m, const Ray& ray) {
    const Vec3 d = ray.origin - Vec3{m.m[0][3], m.m[1][3], m.m[2][3]};
    const auto back = [&](const Vec3& v) {
        return Vec3{m.m[0][0] * v.x + m.m[1][0] * v.y + m.m[2][0] * v.z,
                    m.m[0][1] * v.x + m.m[1][1] * v.y + m.m[2][1] * v.z,
                    m.m[0][2] * v.x + m.m[1][2] * v.y + m.m[2][2] * v.z};
    };
    return Ray{back(d), back(ray.direction)};
}

// Whether the ray meets the box before `farthest`.
bool MeetsBox(const Bounds& box, const Ray& ray, float farthest) {
    if (box.empty()) return false;
    float nearT = 0.0f, farT = farthest;
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float low[3] = {box.min.x, box.min.y, box.min.z};
    const float high[3] = {box.max.x, box.max.y, box.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return false;
            continue;
        }
        float t0 = (low[axis] - origin[axis]) / direction[axis];
        float t1 = (high[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        nearT = std::max(nearT, t0);
        farT = std::min(farT, t1);
        if (nearT > farT) return false;
    }
    return true;
}

// Where the ray meets a triangle: `t` along it, and the point as
// a + u (b - a) + v (c - a).
struct TriangleHit {
    float t = 0, u = 0, v = 0;
};

// Where the ray meets triangle (a, b, c), or nothing. Corners run
// clockwise seen from the front, so a ray meeting the front runs along
// (b - a) x (c - a).
std::optional<TriangleHit> MeetsTriangle(const Ray& ray, const Vec3& a, const Vec3& b, const Vec3& c,
                                         bool doubleSided) {
    const Vec3 ab = b - a, ac = c - a;
    if (!doubleSided && Dot(Cross(ab, ac), ray.direction) <= 0.0f) return std::nullopt;
    const Vec3 p = Cross(ray.direction, ac);
    const float determinant = Dot(ab, p);
    if (std::fabs(determinant) < 1e-12f) return std::nullopt;
    const float inverse = 1.0f / determinant;
    const Vec3 s = ray.origin - a;
    const float u = Dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const Vec3 q = Cross(s, ab);
    const float v = Dot(ray.direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float t = Dot(ac, q) * inverse;
    if (t <= 0.0f) return std::nullopt;
    return TriangleHit{t, u, v};
}

// Whether the texel the view shows where a triangle of `texture` is met
// is clear. The triangle's corners are the texture's corners `corners`;
// the view samples the page at each corner's pixel plus a half, nearest.
bool ClearTexelAt(const PageSet& pages, const FaceTexture& texture, const std::array<int, 3>& corners,
                  const TriangleHit& hit) {
    const auto along = [&](auto axis) {
        const float a = static_cast<float>(axis(texture.uv[corners[0]]));
        const float b = static_cast<float>(axis(texture.uv[corners[1]]));
        const float c = static_cast<float>(axis(texture.uv[corners[2]]));
        const float texel = std::floor(a + hit.u * (b - a) + hit.v * (c - a) + 0.5f);
        // Written so that a NaN, which no comparison holds for, becomes 0.
        return texel > 0.0f ? static_cast<std::uint8_t>(std::min(texel, 255.0f)) : std::uint8_t{0};
    };
    return TexelClear(pages, texture.page, along([](const PagePixel& p) { return p.x; }),
                      along([](const PagePixel& p) { return p.y; }));
}

// How far along the ray it meets the quad of `sprite` set out along
// `facing`, as the view draws it; nothing when it passes beside the quad,
// or, with the pages, through a clear texel of its picture. The view
// stretches the region over the quad and samples it nearest.
std::optional<float> MeetsSprite(const WorldSprite& sprite, const SpriteFacing& facing, const Ray& ray,
                                 const PageSet* pages) {
    const Vec3 normal = Cross(facing.right, facing.down);
    const float toward = Dot(ray.direction, normal);
    if (std::fabs(toward) < 1e-12f) return std::nullopt;
    const float t = Dot(sprite.position - ray.origin, normal) / toward;
    if (!(t > 0.0f)) return std::nullopt;
    const Vec3 offset = ray.origin + ray.direction * t - sprite.position;
    const float width = static_cast<float>(sprite.right - sprite.left);
    const float height = static_cast<float>(sprite.bottom - sprite.top);
    if (width == 0.0f || height == 0.0f) return std::nullopt;
    const float across = (Dot(offset, facing.right) - static_cast<float>(sprite.left)) / width;
    const float down = (Dot(offset, facing.down) - static_cast<float>(sprite.top)) / height;
    // Written so that a NaN, which no comparison holds for, is passed by.
    if (!(across >= 0.0f && across <= 1.0f && down >= 0.0f && down <= 1.0f)) return std::nullopt;
    if (pages != nullptr) {
        const auto texel = [](std::uint8_t corner, std::uint16_t size, float along) {
            const float inside = std::min(std::floor(along * static_cast<float>(size)), static_cast<float>(size - 1));
            return static_cast<std::uint8_t>(std::min(static_cast<int>(corner) + static_cast<int>(inside), 255));
        };
        if (TexelClear(*pages, sprite.page, texel(sprite.corner.x, sprite.width, across),
                       texel(sprite.corner.y, sprite.height, down)))
            return std::nullopt;
    }
    return t;
}

// The nearest of `faces` (over `vertices`, read through `position`) that
// the ray meets before `nearest`; updates `nearest` and returns the face.
// With `pages`, a clear texel of an alpha-tested face is not met.
template <class Position>
std::optional<std::uint32_t> NearestFace(const World& world, const PageSet* pages, const std::vector<WorldFace>& faces,
                                         const Ray& ray, Position&& position, float& nearest) {
    std::optional<std::uint32_t> found;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const WorldFace& face = faces[f];
        const FaceTexture& texture = TextureOf(world, face);
        const bool alphaTested = pages != nullptr && texture.blend == BlendMode::AlphaTest && texture.page != kNoPage;
        const auto nearer = [&](const Vec3& a, const Vec3& b, const Vec3& c, const std::array<int, 3>& corners) {
            const std::optional<TriangleHit> met = MeetsTriangle(ray, a, b, c, face.doubleSided);
            if (!met || met->t >= nearest || (alphaTested && ClearTexelAt(*pages, texture, corners, *met))) return;
            nearest = met->t;
            found = static_cast<std::uint32_t>(f);
        };
        const Vec3 c0 = position(face.corners[0]), c1 = position(face.corners[1]), c3 = position(face.corners[3]);
        // A rectangle is the triangles (0, 1, 3) and (1, 2, 3); a triangle
        // repeats corner 2 as corner 3, so its first triangle is all of it,
        // textured by its first three corners.
        if (face.cornerCount == 4) {
            nearer(c0, c1, c3, {0, 1, 3});
            nearer(c1, position(face.corners[2]), c3, {1, 2, 3});
        } else {
            nearer(c0, c1, c3, {0, 1, 2});
        }
    }
    return found;
}

}  // namespace

std::optional<std::uint32_t> RoomAt(const World& world, const Vec3& point, const std::vector<bool>& drawn) {
    constexpr float kSlack = 1.0f;  // a point on a wall lies on the box's face
    std::optional<std::uint32_t> found;
    float smallest = 0.0f;
    for (std::size_t r = 0; r < world.rooms.size() && r < drawn.size(); ++r) {
        const Bounds& b = world.rooms[r].bounds;
        if (b.empty() || !drawn[r]) continue;
        if (point.x < b.min.x - kSlack || point.x > b.max.x + kSlack || point.y < b.min.y - kSlack ||
            point.y > b.max.y + kSlack || point.z < b.min.z - kSlack || point.z > b.max.z + kSlack)
            continue;
        const float volume = (b.max.x - b.min.x + 1) * (b.max.y - b.min.y + 1) * (b.max.z - b.min.z + 1);
        if (!found || volume < smallest) {
            found = static_cast<std::uint32_t>(r);
            smallest = volume;
        }
    }
    return found;
}

namespace {

std::vector<bool> RoomsInState(const World& world, bool alternateState) {
    std::vector<bool> shown(world.rooms.size());
    for (std::size_t r = 0; r < world.rooms.size(); ++r) shown[r] = RoomShown(world.rooms[r], alternateState);
    return shown;
}

}  // namespace

std::optional<std::uint32_t> RoomAt(const World& world, const Vec3& point, bool alternateState) {
    return RoomAt(world, point, RoomsInState(world, alternateState));
}

RayTargets TargetsInState(const World& world, bool alternateState) {
    RayTargets targets;
    targets.rooms = RoomsInState(world, alternateState);
    const auto shown = [&](std::uint32_t room) { return room < targets.rooms.size() && targets.rooms[room]; };
    std::size_t placedMeshes = 0;
    for (std::size_t s = 0; s < world.statics.size() && placedMeshes < kMostPlacements; ++s, ++placedMeshes) {
        const StaticPlacement& placement = world.statics[s];
        if (!shown(placement.room)) continue;
        targets.placements.push_back(RayPlacement{HitKind::Static, static_cast<std::uint32_t>(s), placement.room, 0,
                                                  placement.mesh, placement.transform});
    }
    for (std::size_t i = 0; i < world.items.size(); ++i) {
        const ItemPlacement& item = world.items[i];
        if (item.pose < 0) continue;
        const std::vector<PosedMesh>& parts = world.poses[static_cast<std::size_t>(item.pose)].meshes;
        if (placedMeshes + parts.size() > kMostPlacements) break;
        placedMeshes += parts.size();
        if (!shown(item.room)) continue;
        for (const PosedMesh& posed : parts)
            targets.placements.push_back(RayPlacement{HitKind::Item, static_cast<std::uint32_t>(i), item.room,
                                                      posed.part, posed.mesh, item.transform * posed.transform});
    }
    return targets;
}

std::optional<RayHit> CastRay(const World& world, const Vec3& origin, const Vec3& direction, const RayTargets& targets,
                              const PageSet* pages, const SpriteFacing* facing) {
    const Ray ray{origin, direction};
    float nearest = std::numeric_limits<float>::infinity();
    std::optional<RayHit> hit;

    for (std::size_t r = 0; r < world.rooms.size() && r < targets.rooms.size(); ++r) {
        const WorldRoom& room = world.rooms[r];
        if (!targets.rooms[r] || !MeetsBox(room.bounds, ray, nearest)) continue;
        const auto face = NearestFace(
            world, pages, room.faces, ray, [&](std::uint16_t v) { return room.vertices[v].position; }, nearest);
        if (face)
            hit = RayHit{HitKind::Room, static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(r), 0, *face, 0.0f,
                         Vec3{}};
    }
    for (const RayPlacement& placed : targets.placements) {
        const WorldMesh* found = nullptr;
        if (placed.mesh < world.meshes.size()) {
            found = &world.meshes[placed.mesh];
        } else if (placed.mesh - world.meshes.size() < targets.viewMeshes.size()) {
            found = &targets.viewMeshes[placed.mesh - world.meshes.size()];
        }
        if (found == nullptr) continue;
        const WorldMesh& mesh = *found;
        const Ray local = IntoFrame(placed.transform, ray);
        if (!MeetsBox(mesh.bounds, local, nearest)) continue;
        const auto face = NearestFace(
            world, pages, mesh.faces, local, [&](std::uint16_t v) { return mesh.vertices[v]; }, nearest);
        if (face) hit = RayHit{placed.kind, placed.index, placed.room, placed.part, *face, 0.0f, Vec3{}};
    }
    for (std::size_t s = 0; facing != nullptr && s < targets.sprites.size(); ++s) {
        if (targets.sprites[s] >= world.sprites.size()) continue;
        const WorldSprite& sprite = world.sprites[targets.sprites[s]];
        const std::optional<float> met = MeetsSprite(sprite, *facing, ray, pages);
        if (!met || *met >= nearest) continue;
        nearest = *met;
        if (sprite.item >= 0) {
            hit = RayHit{HitKind::Item, static_cast<std::uint32_t>(sprite.item), sprite.room, 0, 0, 0.0f, Vec3{}};
        } else {
            // A room's sprite is no face of the room's.
            const std::uint32_t noFace = sprite.room < world.rooms.size()
                                             ? static_cast<std::uint32_t>(world.rooms[sprite.room].faces.size())
                                             : 0;
            hit = RayHit{HitKind::Room, sprite.room, sprite.room, 0, noFace, 0.0f, Vec3{}};
        }
    }
    if (hit) {
        hit->distance = nearest;
        hit->point = origin + direction * nearest;
    }
    return hit;
}

std::optional<RayHit> CastRay(const World& world, const Vec3& origin, const Vec3& direction, bool alternateState,
                              const PageSet* pages) {
    return CastRay(world, origin, direction, TargetsInState(world, alternateState), pages);
}

}  // namespace world
