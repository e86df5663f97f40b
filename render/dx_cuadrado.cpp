#include "dx_cuadrado.h"

dxCuadrado::dxCuadrado(uint32_t flags) : dxPoligono(flags, 3) {}

void* dxCuadrado::GetVertices() {
    return colorCorners;
}

HRESULT dxCuadrado::AddVertex(float x, float y, float z) {
    if (cornerCount > maxCorner) return E_FAIL;
    ColorVertex& corner = colorCorners[cornerCount];
    corner.x = x;
    corner.y = y;
    corner.z = z;
    ++cornerCount;
    return D3D_OK;
}
