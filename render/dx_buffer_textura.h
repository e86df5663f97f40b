// A vertex buffer list of textured polygons; keeps one texture per
// polygon beside the vertex array. The textures are borrowed.
#pragma once

#include "dx_buffer_color8.h"

class dxBufferTextura : public dxBufferColor8 {
public:
    dxBufferTextura();

    // The texture of the polygon at a list position; null outside the arrays.
    IDirect3DTexture8* GetPolygonTexture(int32_t index) const { return FlattenedTexture(index); }

protected:
    const void* CornersOf(const dxPoligono& polygon, IDirect3DTexture8** texture) const override;
    uint32_t AddedFlags(bool quad) const override;
};
