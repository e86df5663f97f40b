#include "dx_buffer_textura.h"

#include <cstring>
#include <typeinfo>

#include "dx_cuadrado_tex.h"
#include "dx_triangulo_tex.h"
#include "polygon_flags.h"

dxBufferTextura::dxBufferTextura() : dxBufferColor8(TEX_VERTEX_FVF, sizeof(TexVertex)) {}

int32_t dxBufferTextura::Flatten() {
    if (!dirty) return -1;
    texVertices.assign(GetVertexCount(), TexVertex{});
    textures.assign(GetPolygonCount(), nullptr);
    drawFlags.assign(GetPolygonCount(), 0);
    size_t i = 0;
    size_t k = 0;
    for (auto it = polygons.rbegin(); it != polygons.rend(); ++it) {
        const auto& polygon = *it;
        const bool quad = polygon->IsQuad();
        const size_t corners = quad ? 4 : 3;
        // Only textured polygons have texture corners; any other kind keeps zeros.
        // Both textured classes are final: the exact type finds them as a
        // dynamic_cast would, without a hierarchy walk per polygon.
        const dxPoligono& shape = *polygon;
        const std::type_info& kind = typeid(shape);
        if (kind == typeid(dxTrianguloTex)) {
            auto* triangle = static_cast<dxTrianguloTex*>(polygon.get());
            textures[i] = triangle->GetTexture();
            std::memcpy(&texVertices[k], triangle->GetVertices(), corners * sizeof(TexVertex));
        } else if (kind == typeid(dxCuadradoTex)) {
            auto* square = static_cast<dxCuadradoTex*>(polygon.get());
            textures[i] = square->GetTexture();
            std::memcpy(&texVertices[k], square->GetVertices(), corners * sizeof(TexVertex));
        }
        drawFlags[i] = polygon->GetFlags() | PF_TEXTURED | (quad ? PF_QUAD : 0);
        k += corners;
        ++i;
    }
    return GetVertexCount() * static_cast<int32_t>(sizeof(TexVertex));
}

void* dxBufferTextura::GetVertices() { return texVertices.empty() ? nullptr : texVertices.data(); }

IDirect3DTexture8* dxBufferTextura::GetPolygonTexture(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= textures.size()) return nullptr;
    return textures[index];
}
