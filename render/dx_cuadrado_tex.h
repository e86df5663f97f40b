// A textured quadrilateral. The inherited coloured corners stay zero; this
// class works on its own texture-coordinate corners. The texture is
// borrowed from the texture pages, never released here.
#pragma once

#include "dx_cuadrado.h"

class dxCuadradoTex final : public dxCuadrado {
public:
    explicit dxCuadradoTex(uint32_t flags);

    void* GetVertices() override { return texCorners; }
    HRESULT AddVertex(float x, float y, float z) override { return AddCorner(texCorners, x, y, z); }
    const TexVertex* TexturedCorners(IDirect3DTexture8** texture) const override {
        *texture = pageTexture;
        return texCorners;
    }

    // E_FAIL with a null texture; nothing changes then.
    HRESULT SetTextureUV(IDirect3DTexture8* texture, float u0, float v0, float u1, float v1, float u2, float v2,
                         float u3, float v3);
    IDirect3DTexture8* GetTexture() const { return pageTexture; }

private:
    TexVertex texCorners[4] = {};
    IDirect3DTexture8* pageTexture = nullptr;
};
