/*
 * Collects polygons, counting triangles and quads, and flattens them into one vertex array plus a
 * flag word and texture per polygon. Add queues polygons in pending. Flatten writes the pending
 * polygons newest first, appends the earlier flattened vertices and styles after them, and frees
 * the polygons. FlattenNextInto arms a locked device buffer for the next flatten of matching size.
 * The virtual CornersOf and AddedFlags let a derived list choose the corners, the texture and the
 * flag bits.
 */
#include "dx_buffer_color8.h"

#include <cstring>

#include "platform/d3d8/d3dx8.h"
#include "polygon_flags.h"

// The stride, here the size of ColorVertex, sets how many bytes each flattened corner takes.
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

// Counts only ever rise, so GetVertexCount covers polygons already flattened too; dirty stays set
// until ClearDirty.
void dxBufferColor8::Add(OwnedPolygon polygon) {
    if (polygon->IsQuad()) {
        ++quadCount;
    } else {
        ++triangleCount;
    }
    pending.push_back(std::move(polygon));
    dirty = true;
}

// The base list takes coloured corners and no texture. A null result makes Flatten zero-fill that
// polygon's slots.
const void* dxBufferColor8::CornersOf(const dxPoligono& polygon, IDirect3DTexture8** texture) const {
    *texture = nullptr;
    return polygon.ColouredCorners();
}

uint32_t dxBufferColor8::AddedFlags(bool quad) const {
    return quad ? PF_QUAD : 0;
}

void dxBufferColor8::FlattenNextInto(IDirect3DVertexBuffer8* buffer, BYTE* memory, size_t bytes) {
    target.buffer.reset(buffer);
    target.memory = memory;
    target.bytes = bytes;
}

int32_t dxBufferColor8::Flatten() {
    if (!dirty) return -1;
    const size_t total = static_cast<size_t>(GetVertexCount());
    const size_t bytes = total * stride;
    // Example with a stride of 24: 2 triangles and 1 quad give 10 vertices and 240 bytes. A target
    // armed for 240 bytes is used; one of any other size stays for TakeUnusedTarget.
    const bool intoTarget = target.buffer && target.bytes == bytes;
    // Nothing added since the last flatten and nowhere new to go: the
    // arrays already are what a rebuild would make.
    if (pending.empty() && !intoTarget) return static_cast<int32_t>(bytes);

    std::unique_ptr<BYTE[]> own;
    BYTE* out = nullptr;
    if (intoTarget) {
        out = target.memory;
    } else {
        // Every byte is written below: no zero-filling first.
        own = std::make_unique_for_overwrite<BYTE[]>(bytes);
        out = own.get();
    }
    // The polygons added since the last flatten come first, the last added
    // at the front; the polygons flattened before follow as they were.
    PolygonStyles rebuilt;
    rebuilt.Reserve(pending.size() + styles.size());
    BYTE* next = out;
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        const dxPoligono& polygon = **it;
        const bool quad = polygon.IsQuad();
        // Each polygon takes 3 or 4 slots even without corners, so vertex offsets stay in step
        // with the flag words.
        const size_t cornerBytes = (quad ? 4 : 3) * size_t{stride};
        IDirect3DTexture8* texture = nullptr;
        if (const void* corners = CornersOf(polygon, &texture)) {
            std::memcpy(next, corners, cornerBytes);
        } else {
            std::memset(next, 0, cornerBytes);
        }
        next += cornerBytes;
        rebuilt.Append(polygon.GetFlags() | AddedFlags(quad), texture);
    }
    // Pending bytes plus earlier bytes equal bytes, because the counts cover every polygon. The
    // old array is read here, before it is freed below.
    const size_t earlier = flattenedVertexCount * stride;
    if (earlier > 0) std::memcpy(next, vertices, earlier);
    rebuilt.AppendAll(styles);

    // The polygons and their storage go, room included.
    pending = std::vector<OwnedPolygon>();
    // This comes after pending is emptied, so polygons made in the store are destroyed before
    // their memory goes.
    store.Release();
    styles = std::move(rebuilt);
    vertices = out;
    flattenedVertexCount = total;
    // The old home of the vertices is dropped only now, after the copy from it.
    if (intoTarget) {
        vertexHome = std::move(target.buffer);
        ownVertices.reset();
    } else {
        ownVertices = std::move(own);
        vertexHome.reset();
    }
    filledTarget = intoTarget;
    return static_cast<int32_t>(bytes);
}

void* dxBufferColor8::GetVertices() {
    return flattenedVertexCount == 0 ? nullptr : vertices;
}

void dxBufferColor8::SetVertexBuffer(IDirect3DVertexBuffer8* buffer) {
    // Passing the buffer already held keeps it without a reset. The count recorded is that of the
    // last flatten, or 0 for a null buffer.
    if (buffer != vertexBuffer.get()) vertexBuffer.reset(buffer);
    bufferVertexCount = buffer ? static_cast<int32_t>(GetFlattenedVertexCount()) : 0;
}

uint32_t dxBufferColor8::GetDrawFlags(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= styles.size()) return 0;
    return styles[index].flags;
}

IDirect3DTexture8* dxBufferColor8::FlattenedTexture(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= styles.size()) return nullptr;
    return styles[index].texture;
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

// DrawBuffer calls this after reading the matrix, so transforms set for one draw do not carry into
// the next.
void dxBufferColor8::ResetWorldMatrix() {
    D3DXMatrixIdentity(&world);
}
