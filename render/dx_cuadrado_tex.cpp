/*
 * Builds the textured quadrilateral and sets its texture and the coordinates of its four corners.
 */
#include "dx_cuadrado_tex.h"

dxCuadradoTex::dxCuadradoTex(uint32_t flags) : dxCuadrado(flags) {}

HRESULT dxCuadradoTex::SetTextureUV(IDirect3DTexture8* texture, float u0, float v0, float u1, float v1, float u2,
                                    float v2, float u3, float v3) {
    if (texture == nullptr) return E_FAIL;
    pageTexture = texture;
    const float uv[4][2] = {{u0, v0}, {u1, v1}, {u2, v2}, {u3, v3}};
    // Slot n takes (un, vn), so u0 and v0 go to corner 0.
    for (int slot = 0; slot < 4; ++slot) {
        texCorners[slot].u = uv[slot][0];
        texCorners[slot].v = uv[slot][1];
    }
    return D3D_OK;
}
