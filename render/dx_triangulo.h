// A coloured triangle.
#pragma once

#include "dx_poligono.h"
#include "vertex_formats.h"

class dxTriangulo : public dxPoligono {
public:
    explicit dxTriangulo(uint32_t flags);

    void* GetVertices() override;
    HRESULT AddVertex(float x, float y, float z) override;

protected:
    ColorVertex colorCorners[3] = {};
};
