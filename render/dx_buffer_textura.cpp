/*
 * Makes the textured list: textured vertex format and stride, each polygon's textured corners and
 * texture, and every flag word marked textured.
 */
#include "dx_buffer_textura.h"

#include "polygon_flags.h"

dxBufferTextura::dxBufferTextura() : dxBufferColor8(TEX_VERTEX_FVF, sizeof(TexVertex)) {}

const void* dxBufferTextura::CornersOf(const dxPoligono& polygon, IDirect3DTexture8** texture) const {
    return polygon.TexturedCorners(texture);
}

uint32_t dxBufferTextura::AddedFlags(bool quad) const {
    return PF_TEXTURED | (quad ? PF_QUAD : 0);
}
