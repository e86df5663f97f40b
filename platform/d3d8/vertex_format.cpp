/*
 * Turns a flexible vertex format into byte offsets, placing the parts in the order position,
 * colour, texture coordinate.
 */
#include "vertex_format.h"

bool DescribeVertexFormat(DWORD fvf, VertexLayout* layout) {
    constexpr DWORD known = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    if ((fvf & ~known) != 0 || (fvf & D3DFVF_XYZ) == 0) return false;
    VertexLayout result;
    result.size = 3 * sizeof(float);
    if (fvf & D3DFVF_DIFFUSE) {
        result.hasColor = true;
        result.colorOffset = result.size;
        result.size += sizeof(DWORD);
    }
    if (fvf & D3DFVF_TEX1) {
        result.hasTexCoord = true;
        result.texCoordOffset = result.size;
        // For XYZ|DIFFUSE|TEX1 the colour is at 12, (u, v) is at 16 and the size is 24.
        result.size += 2 * sizeof(float);
    }
    *layout = result;
    return true;
}
