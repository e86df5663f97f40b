/*
 * Stores the texture and the (u, v) of each of the three corners in slot order. A null texture
 * returns E_FAIL and changes nothing.
 */
#include "dx_triangulo_tex.h"

dxTrianguloTex::dxTrianguloTex(uint32_t flags) : dxTriangulo(flags) {}

HRESULT dxTrianguloTex::SetTextureUV(IDirect3DTexture8* texture, float u0, float v0, float u1, float v1, float u2,
                                     float v2) {
    if (texture == nullptr) return E_FAIL;
    pageTexture = texture;
    const float uv[3][2] = {{u0, v0}, {u1, v1}, {u2, v2}};
    for (int slot = 0; slot < 3; ++slot) {
        texCorners[slot].u = uv[slot][0];
        texCorners[slot].v = uv[slot][1];
    }
    return D3D_OK;
}
