// Solids for the sample level's meshes, in view terms (see mesh_builder.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "mesh_builder.h"

// Object textures of the six faces of a box.
struct BoxTextures {
    std::uint16_t front, back, right, left, top, bottom;  // +Z, -Z, +X, -X, +Y, -Y
    static BoxTextures All(std::uint16_t texture) { return {texture, texture, texture, texture, texture, texture}; }
};

// An axis-aligned box from `low` to `high`, each face upright as seen from
// outside (top and bottom faces have their top edge towards -Z and +Z).
void AddBox(MeshBuilder& mesh, Point low, Point high, const BoxTextures& textures);

// A prism of `sides` around `axis` (a unit vector, with `across` and
// `up` completing a right-handed frame: across x up = axis), from
// centre - axis * halfLength to centre + axis * halfLength. The rim faces
// take `rimTexture`; each cap is a fan of triangles whose object textures
// come from `capTexture(side, far cap)`.
void AddPrism(MeshBuilder& mesh, Point centre, Point across, Point up, Point axis, double radius, double halfLength,
              int sides, std::uint16_t rimTexture,
              const std::function<std::uint16_t(int side, bool farCap)>& capTexture);

// A flat quad drawn from both sides: width along `across`, height along Y.
void AddTwoSidedPanel(MeshBuilder& mesh, Point centre, Point across, double width, double height,
                      std::uint16_t texture);
