// A coloured quadrilateral; slots 0..3 hold the corners in strip order.
#pragma once

#include "dx_poligono.h"
#include "vertex_formats.h"

class dxCuadrado : public dxPoligono {
public:
    explicit dxCuadrado(uint32_t flags);

    void* GetVertices() override;
    HRESULT AddVertex(float x, float y, float z) override;

protected:
    ColorVertex colorCorners[4] = {};
};
