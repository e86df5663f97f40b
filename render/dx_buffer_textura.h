// A vertex buffer list of textured polygons; keeps one texture per
// polygon beside the vertex array. The textures are borrowed.
#pragma once

#include <vector>

#include "dx_buffer_color8.h"

class dxBufferTextura : public dxBufferColor8 {
public:
    dxBufferTextura();

    int32_t Flatten() override;
    void* GetVertices() override;

    // The texture of the polygon at a list position; null outside the arrays.
    IDirect3DTexture8* GetPolygonTexture(int32_t index) const;

private:
    std::vector<TexVertex> texVertices;
    std::vector<IDirect3DTexture8*> textures;
};
