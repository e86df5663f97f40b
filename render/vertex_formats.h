// Vertex layouts of the device's vertex buffers. Their sizes are fixed by
// the vertex format codes, so they are checked at compile time.
#pragma once

#include "platform/d3d8/d3d8.h"

struct TexVertex {
    float x, y, z;
    float u, v;
};

struct ColorVertex {
    float x, y, z;
    DWORD color;  // 0xAARRGGBB
};

static_assert(sizeof(TexVertex) == 20, "TexVertex must be 20 bytes");
static_assert(sizeof(ColorVertex) == 16, "ColorVertex must be 16 bytes");

constexpr DWORD TEX_VERTEX_FVF = D3DFVF_XYZ | D3DFVF_TEX1;       // 0x102
constexpr DWORD COLOR_VERTEX_FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;  // 0x042
