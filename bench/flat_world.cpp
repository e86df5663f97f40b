/*
 * Flattens a world into one set of world-space buffers: the layout's room vertices as written,
 * then a transformed copy of each placement's mesh vertices, and every face rewritten as one or
 * two triangle records pointing at the right vertex start. Row, NormalByte and Placed carry
 * positions and packed normals through an instance's matrix, while Half, Triangle and AddTriangles
 * pick corners out of packed face words.
 */
#include "flat_world.h"

#include <algorithm>
#include <cmath>

#include "world_render/world_layout.h"

namespace {

// Applies the instance's three rows of four to p; m[3] is the translation, added only for points,
// so a normal is only turned.
world::Vec3 Row(const world_render::InstanceRecord& instance, const world::Vec3& p, bool point) {
    const auto row = [&](int r) {
        const float* m = instance.rows[r];
        return m[0] * p.x + m[1] * p.y + m[2] * p.z + (point ? m[3] : 0.0f);
    };
    return world::Vec3{row(0), row(1), row(2)};
}

// Packs a component in [-1, 1] as 128 + round(c * 127): -1 gives 1, 0 gives 128, 1 gives 255; the
// clamp keeps a turned normal that grew past unit length inside the byte.
std::uint32_t NormalByte(float component) {
    return static_cast<std::uint32_t>(128 + std::lround(std::clamp(component, -1.0f, 1.0f) * 127.0f));
}

world_render::WorldVertex Placed(const world_render::InstanceRecord& instance, world_render::WorldVertex vertex) {
    const world::Vec3 p = Row(instance, world::Vec3{vertex.x, vertex.y, vertex.z}, true);
    vertex.x = p.x;
    vertex.y = p.y;
    vertex.z = p.z;
    // Only a zero top byte makes the low three bytes a normal, byte b standing for (b - 128) /
    // 127; it is turned and repacked, which leaves the top byte zero.
    if (vertex.light >> 24 == 0) {
        const auto component = [&](int k) {
            return static_cast<float>(((vertex.light >> (8 * k)) & 0xFF) - 128.0f) / 127.0f;
        };
        const world::Vec3 n = Row(instance, world::Vec3{component(0), component(1), component(2)}, false);
        vertex.light = NormalByte(n.x) | NormalByte(n.y) << 8 | NormalByte(n.z) << 16;
    }
    return vertex;
}

// Two 16-bit halves per word, the even corner low: corner 3 from word 0 reads words[1] >> 16.
std::uint32_t Half(const world_render::FaceRecord& face, int word, int corner) {
    return (face.words[word + corner / 2] >> (16 * (corner % 2))) & 0xFFFF;
}

// The face's triangle of corners a, b, c, its vertices now from `vertexFirst`.
world_render::FaceRecord Triangle(const world_render::FaceRecord& face, int a, int b, int c,
                                  std::uint32_t vertexFirst) {
    world_render::FaceRecord triangle = face;
    triangle.words[0] = Half(face, 0, a) | Half(face, 0, b) << 16;
    // Corner c fills both the third and the fourth half of each word pair.
    triangle.words[1] = Half(face, 0, c) | Half(face, 0, c) << 16;
    triangle.words[2] = Half(face, 2, a) | Half(face, 2, b) << 16;
    triangle.words[3] = Half(face, 2, c) | Half(face, 2, c) << 16;
    triangle.words[5] = vertexFirst;
    return triangle;
}

// Appends the run's faces as triangles over the vertices from `vertexFirst`.
void AddTriangles(const std::vector<world_render::FaceRecord>& laid, const world_render::FaceRun& run,
                  world_render::FaceShape shape, std::uint32_t vertexFirst,
                  std::vector<world_render::FaceRecord>& out) {
    for (std::uint32_t k = 0; k < run.count; ++k) {
        const world_render::FaceRecord& face = laid[run.first + k];
        // The split runs along the 1-3 diagonal.
        if (shape == world_render::FaceShape::Rectangle) {
            out.push_back(Triangle(face, 0, 1, 3, vertexFirst));
            out.push_back(Triangle(face, 1, 2, 3, vertexFirst));
        } else {
            out.push_back(Triangle(face, 0, 1, 2, vertexFirst));
        }
    }
}

}  // namespace

FlatWorld FlattenWorld(const world::World& world) {
    world_render::WorldLayout layout = world_render::PlanWorld(world, ProblemList::Discarded());
    // Each buffer has at least one element, so data() has storage even when the layout counts
    // none; the padding vertex is not copied below.
    std::vector<world_render::WorldVertex> vertices(std::max<std::size_t>(layout.vertices, 1));
    std::vector<world_render::FaceRecord> faces(std::max<std::size_t>(layout.faces, 1));
    world_render::WriteWorld(world, layout, vertices.data(), faces.data());

    // The rooms' vertices as laid out, then each placement's own copy of
    // its mesh's, carried through it.
    FlatWorld flat;
    flat.layerPages = layout.layerPages;
    flat.animatedWords = world_render::AnimatedWordsAt(layout.animated, 0);
    flat.vertices.assign(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(layout.vertices));
    std::vector<std::uint32_t> placedFirst;
    for (const world_render::PlacedMesh& placed : layout.placed) {
        const world_render::OwnerStorage& storage = layout.meshStorage[placed.mesh];
        placedFirst.push_back(static_cast<std::uint32_t>(flat.vertices.size()));
        for (std::uint32_t i = 0; i < storage.vertexCount; ++i)
            flat.vertices.push_back(Placed(placed.instance, vertices[storage.vertexFirst + i]));
    }
    // Triangles come out ordered by pass, then shape, then rooms before placements; room vertices
    // sit unmoved at the front of flat.vertices, so room runs keep their storage's vertexFirst.
    for (int p = 0; p < world_render::kPassCount; ++p) {
        for (int s = 0; s < world_render::kShapeCount; ++s) {
            const auto shape = static_cast<world_render::FaceShape>(s);
            for (std::size_t r = 0; r < layout.roomRuns.size(); ++r)
                AddTriangles(faces, layout.roomRuns[r][p][s], shape, layout.roomStorage[r].vertexFirst, flat.triangles);
            for (std::size_t k = 0; k < layout.placed.size(); ++k)
                AddTriangles(faces, layout.meshRuns[layout.placed[k].mesh][p][s], shape, placedFirst[k],
                             flat.triangles);
        }
    }
    return flat;
}
