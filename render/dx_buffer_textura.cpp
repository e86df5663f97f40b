#include "dx_buffer_textura.h"

#include <typeinfo>

#include "dx_cuadrado_tex.h"
#include "dx_triangulo_tex.h"
#include "polygon_flags.h"

dxBufferTextura::dxBufferTextura() : dxBufferColor8(TEX_VERTEX_FVF, sizeof(TexVertex)) {}

int32_t dxBufferTextura::Flatten() {
    if (!dirty) return -1;
    // Each polygon appends its corners, texture and flag word, so nothing
    // is written twice.
    texVertices.clear();
    texVertices.reserve(GetVertexCount());
    textures.clear();
    textures.reserve(GetPolygonCount());
    drawFlags.clear();
    drawFlags.reserve(GetPolygonCount());
    static constexpr TexVertex kZeroCorners[4] = {};
    for (auto it = polygons.rbegin(); it != polygons.rend(); ++it) {
        const auto& polygon = *it;
        const bool quad = polygon->IsQuad();
        const size_t corners = quad ? 4 : 3;
        // Only textured polygons have texture corners; any other kind gives zeros.
        // Both textured classes are final: the exact type finds them as a
        // dynamic_cast would, without a hierarchy walk per polygon.
        const dxPoligono& shape = *polygon;
        const std::type_info& kind = typeid(shape);
        const TexVertex* source = kZeroCorners;
        IDirect3DTexture8* texture = nullptr;
        if (kind == typeid(dxTrianguloTex)) {
            auto* triangle = static_cast<dxTrianguloTex*>(polygon.get());
            texture = triangle->GetTexture();
            source = static_cast<const TexVertex*>(triangle->GetVertices());
        } else if (kind == typeid(dxCuadradoTex)) {
            auto* square = static_cast<dxCuadradoTex*>(polygon.get());
            texture = square->GetTexture();
            source = static_cast<const TexVertex*>(square->GetVertices());
        }
        texVertices.insert(texVertices.end(), source, source + corners);
        textures.push_back(texture);
        drawFlags.push_back(polygon->GetFlags() | PF_TEXTURED | (quad ? PF_QUAD : 0));
    }
    flattenedVertexCount = texVertices.size();
    return GetVertexCount() * static_cast<int32_t>(sizeof(TexVertex));
}

void* dxBufferTextura::GetVertices() {
    return texVertices.empty() ? nullptr : texVertices.data();
}

IDirect3DTexture8* dxBufferTextura::GetPolygonTexture(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= textures.size()) return nullptr;
    return textures[index];
}
