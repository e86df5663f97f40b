#include "dx_triangulo.h"

dxTriangulo::dxTriangulo(uint32_t flags) : dxPoligono(flags, 2) {}

void* dxTriangulo::GetVertices() {
    return colorCorners;
}

HRESULT dxTriangulo::AddVertex(float x, float y, float z) {
    if (cornerCount > maxCorner) return E_FAIL;
    ColorVertex& corner = colorCorners[cornerCount];
    corner.x = x;
    corner.y = y;
    corner.z = z;
    ++cornerCount;
    return D3D_OK;
}
