#include "dx_cuadrado.h"

dxCuadrado::dxCuadrado(uint32_t flags) : dxPoligono(flags, 3) {}

void* dxCuadrado::GetVertices() {
    return colorCorners;
}

HRESULT dxCuadrado::AddVertex(float x, float y, float z) {
    return AddCorner(colorCorners, x, y, z);
}
