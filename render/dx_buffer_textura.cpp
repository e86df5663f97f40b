#include "dx_buffer_textura.h"

#include <typeinfo>

#include "dx_cuadrado_tex.h"
#include "dx_triangulo_tex.h"
#include "polygon_flags.h"

dxBufferTextura::dxBufferTextura() : dxBufferColor8(TEX_VERTEX_FVF, sizeof(TexVertex)) {}

const void* dxBufferTextura::CornersOf(dxPoligono& polygon, IDirect3DTexture8** texture) const {
    // Only textured polygons have texture corners; any other kind gives
    // zeros. Both textured classes are final: the exact type finds them as
    // a dynamic_cast would, without a hierarchy walk per polygon.
    const std::type_info& kind = typeid(polygon);
    if (kind == typeid(dxTrianguloTex)) {
        auto& triangle = static_cast<dxTrianguloTex&>(polygon);
        *texture = triangle.GetTexture();
        return triangle.GetVertices();
    }
    if (kind == typeid(dxCuadradoTex)) {
        auto& square = static_cast<dxCuadradoTex&>(polygon);
        *texture = square.GetTexture();
        return square.GetVertices();
    }
    *texture = nullptr;
    return nullptr;
}

uint32_t dxBufferTextura::AddedFlags(bool quad) const {
    return PF_TEXTURED | (quad ? PF_QUAD : 0);
}
