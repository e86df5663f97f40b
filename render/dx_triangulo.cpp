#include "dx_triangulo.h"

dxTriangulo::dxTriangulo(uint32_t flags) : dxPoligono(flags, 2) {}

void* dxTriangulo::GetVertices() {
    return colorCorners;
}

HRESULT dxTriangulo::AddVertex(float x, float y, float z) {
    return AddCorner(colorCorners, x, y, z);
}
