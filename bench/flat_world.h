// The level view's triangles all in world coordinates, as one set of
// buffers: each room's vertices as laid out, each placed mesh's vertices
// carried through its placement (normals turned with it; tints left out),
// and every face as triangles, a rectangle as its two. The floor of the
// level view's frame draws them in one glDrawArrays of triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "world/world.h"
#include "world_render/buffer_records.h"

struct FlatWorld {
    std::vector<std::uint32_t> animatedWords;  // the animated textures' words at step 0
    std::vector<world_render::WorldVertex> vertices;
    std::vector<world_render::FaceRecord> triangles;
    std::vector<std::uint32_t> layerPages;  // the page of each layer the faces name
};

FlatWorld FlattenWorld(const world::World& world);
