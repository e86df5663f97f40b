// The level view's triangles all in world coordinates, as one array: each
// room's corners as laid out, each placed mesh's corners carried through
// its placement (normals turned with it; tints left out). The floor of
// the level view's frame draws them in one glDrawArrays.
#pragma once

#include <vector>

#include "world/world.h"
#include "world_render/world_vertex.h"

std::vector<WorldVertex> FlattenWorld(const World& world);
