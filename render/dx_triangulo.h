// A coloured triangle.
#pragma once

#include "dx_poligono.h"
#include "vertex_formats.h"

class dxTriangulo : public dxPoligono {
public:
    explicit dxTriangulo(uint32_t flags);

    void* GetVertices() override { return colorCorners; }
    HRESULT AddVertex(float x, float y, float z) override { return AddCorner(colorCorners, x, y, z); }
    // A textured polygon gives its inherited corners, which stay zero.
    const ColorVertex* ColouredCorners() const override { return colorCorners; }

protected:
    ColorVertex colorCorners[3] = {};
};
