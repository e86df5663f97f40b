#include "dx_buffer_color8.h"

#include "dx_cuadrado_tex.h"
#include "dx_triangulo_tex.h"
#include "platform/d3d8/d3dx8.h"
#include "polygon_flags.h"

dxBufferColor8::dxBufferColor8() : dxBufferColor8(COLOR_VERTEX_FVF, sizeof(ColorVertex)) {}

dxBufferColor8::dxBufferColor8(DWORD vertexFvf, DWORD vertexStride) : fvf(vertexFvf), stride(vertexStride) {
    D3DXMatrixIdentity(&world);
}

dxBufferColor8::~dxBufferColor8() = default;

HRESULT dxBufferColor8::AddPolygon(std::unique_ptr<dxPoligono> polygon) {
    if (!polygon) return E_FAIL;
    Add(OwnedPolygon(polygon.release()));
    return D3D_OK;
}

void dxBufferColor8::Add(OwnedPolygon polygon) {
    if (polygon->IsQuad()) {
        ++quadCount;
    } else {
        ++triangleCount;
    }
    polygons.push_back(std::move(polygon));
    dirty = true;
}

int32_t dxBufferColor8::Flatten() {
    if (!dirty) return -1;
    // Each polygon appends its corners and flag word, so nothing is
    // written twice.
    colorVertices.clear();
    colorVertices.reserve(GetVertexCount());
    drawFlags.clear();
    drawFlags.reserve(GetPolygonCount());
    static constexpr ColorVertex kZeroCorners[4] = {};
    for (auto it = polygons.rbegin(); it != polygons.rend(); ++it) {
        const auto& polygon = *it;
        const size_t corners = polygon->IsQuad() ? 4 : 3;
        // Only coloured polygons have coloured corners; any other kind gives zeros.
        dxPoligono* p = polygon.get();
        const bool textured = dynamic_cast<dxTrianguloTex*>(p) || dynamic_cast<dxCuadradoTex*>(p);
        const bool coloured = !textured && (dynamic_cast<dxTriangulo*>(p) || dynamic_cast<dxCuadrado*>(p));
        const auto* source = coloured ? static_cast<const ColorVertex*>(polygon->GetVertices()) : kZeroCorners;
        colorVertices.insert(colorVertices.end(), source, source + corners);
        drawFlags.push_back(polygon->GetFlags() | (polygon->IsQuad() ? PF_QUAD : 0));
    }
    flattenedVertexCount = colorVertices.size();
    return GetVertexCount() * static_cast<int32_t>(sizeof(ColorVertex));
}

void* dxBufferColor8::GetVertices() {
    return colorVertices.empty() ? nullptr : colorVertices.data();
}

void dxBufferColor8::SetVertexBuffer(IDirect3DVertexBuffer8* buffer) {
    if (buffer != vertexBuffer.get()) vertexBuffer.reset(buffer);
    bufferVertexCount = buffer ? static_cast<int32_t>(GetFlattenedVertexCount()) : 0;
}

uint32_t dxBufferColor8::GetDrawFlags(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= drawFlags.size()) return 0;
    return drawFlags[index];
}

void dxBufferColor8::MultiplyWorld(const D3DXMATRIX& transform) {
    D3DXMatrixMultiply(&world, &transform, &world);
}

HRESULT dxBufferColor8::Translate(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    MultiplyWorld(m);
    return D3D_OK;
}

void dxBufferColor8::RotateX(float angle) {
    D3DXMATRIX m;
    D3DXMatrixRotationX(&m, angle);
    MultiplyWorld(m);
}

void dxBufferColor8::RotateY(float angle) {
    D3DXMATRIX m;
    D3DXMatrixRotationY(&m, angle);
    MultiplyWorld(m);
}

void dxBufferColor8::Scale(float factor) {
    D3DXMATRIX m;
    D3DXMatrixScaling(&m, factor, factor, factor);
    MultiplyWorld(m);
}

void dxBufferColor8::ResetWorldMatrix() {
    D3DXMatrixIdentity(&world);
}
