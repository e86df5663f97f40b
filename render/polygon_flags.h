// The per-polygon flag word read by the draw loop.
#pragma once

#include <cstdint>

constexpr uint32_t PF_QUAD = 0x01;       // set by the flatten step for quadrilaterals
constexpr uint32_t PF_WIREFRAME = 0x02;  // wireframe fill instead of solid
constexpr uint32_t PF_CULL_CW = 0x04;    // cull clockwise faces
constexpr uint32_t PF_CULL_CCW = 0x08;   // cull counter-clockwise faces; wins over PF_CULL_CW
constexpr uint32_t PF_TEXTURED = 0x10;   // set by the flatten step for textured polygons
