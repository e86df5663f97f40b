// A vertex buffer list of coloured polygons: collects polygons, flattens
// them into one vertex array with one draw flag word per polygon, holds
// the device vertex buffer made from that array and the world matrix of
// the next draw. List order is the reverse of the order of adding.
//
// A flatten folds the polygons added since the last one into the arrays:
// from then on the arrays are the list's record of those polygons, and the
// polygon objects are gone. A level's meshes hold millions of vertices, so
// each is kept once: an upload has the list flatten straight into the
// locked vertex buffer, whose system copy the managed pool keeps in place
// for the buffer's whole life, and the list reads its vertices there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dx_poligono.h"
#include "platform/d3d8/d3d8.h"
#include "polygon_store.h"
#include "polygon_styles.h"
#include "released_ptr.h"
#include "vertex_formats.h"

class dxBufferColor8 {
public:
    dxBufferColor8();
    virtual ~dxBufferColor8();
    dxBufferColor8(const dxBufferColor8&) = delete;
    dxBufferColor8& operator=(const dxBufferColor8&) = delete;

    // Takes ownership and puts the polygon at the front of the list; a null
    // polygon is refused with E_FAIL.
    HRESULT AddPolygon(std::unique_ptr<dxPoligono> polygon);

    // Makes a polygon of the given kind in the list's own storage and puts
    // it at the front of the list, as AddPolygon does; the caller fills it
    // before the next flatten.
    template <class Polygon>
    Polygon& MakePolygon(uint32_t flags) {
        Polygon* polygon = store.Make<Polygon>(flags);
        Add(OwnedPolygon(polygon, PolygonDeleter{true}));
        return *polygon;
    }

    // Room for this many more polygons made by MakePolygon, so a mesh's
    // polygons take one block.
    template <class Triangle, class Quad>
    void ReservePolygons(size_t triangles, size_t quads) {
        pending.reserve(pending.size() + triangles + quads);
        store.Reserve(triangles * PolygonStore::RoundedSize(sizeof(Triangle)) +
                      quads * PolygonStore::RoundedSize(sizeof(Quad)));
    }

    // Rebuilds the arrays; their length in bytes, or -1 when the list is clean.
    virtual int32_t Flatten();
    // The flattened vertex array, null before the first flatten.
    virtual void* GetVertices();

    int32_t GetVertexCount() const { return 3 * triangleCount + 4 * quadCount; }
    int32_t GetTriangleCount() const { return triangleCount; }
    int32_t GetQuadCount() const { return quadCount; }
    int32_t GetPolygonCount() const { return triangleCount + quadCount; }
    // Polygons and vertices held by the arrays of the last flatten.
    int32_t GetFlattenedPolygonCount() const { return static_cast<int32_t>(styles.size()); }
    size_t GetFlattenedVertexCount() const { return flattenedVertexCount; }
    DWORD GetFVF() const { return fvf; }
    DWORD GetStride() const { return stride; }
    bool IsDirty() const { return dirty; }

    IDirect3DVertexBuffer8* GetVertexBuffer() const { return vertexBuffer.get(); }
    // Takes ownership of a buffer made from the arrays of the last flatten;
    // a buffer held before is released.
    void SetVertexBuffer(IDirect3DVertexBuffer8* buffer);
    // Vertices in the held vertex buffer.
    int32_t GetBufferVertexCount() const { return bufferVertexCount; }
    void ClearDirty() {
        dirty = false;
        filledTarget = false;
    }

    // For the device's upload: the next flatten that yields exactly `bytes`
    // bytes of vertices writes them to `memory`, the locked system copy of
    // `buffer`, and the list reads them there from then on. The list takes
    // over the reference on `buffer`; a target given before is released.
    void FlattenNextInto(IDirect3DVertexBuffer8* buffer, BYTE* memory, size_t bytes);
    // The target given and not flattened into, handed back (null if none).
    ReleasedPtr<IDirect3DVertexBuffer8> TakeUnusedTarget() { return std::move(target.buffer); }
    // The buffer the last flatten wrote its vertices into, while it still
    // waits to be uploaded (until ClearDirty or a flatten elsewhere).
    IDirect3DVertexBuffer8* GetFilledTarget() const { return filledTarget ? vertexHome.get() : nullptr; }

    // The flattened flag word at a list position; 0 outside the arrays.
    uint32_t GetDrawFlags(int32_t index) const;

    // Each multiplies its matrix on the left of the world matrix, so the
    // transform applied last acts first on the points.
    HRESULT Translate(float x, float y, float z);
    void RotateX(float angle);
    void RotateY(float angle);
    void Scale(float factor);
    D3DXMATRIX GetWorldMatrix() const { return world; }
    void ResetWorldMatrix();

protected:
    dxBufferColor8(DWORD vertexFvf, DWORD vertexStride);
    void MultiplyWorld(const D3DXMATRIX& transform);

    // The corners a polygon gives a list of this kind (null: zeros, for a
    // polygon of another kind), and its texture.
    virtual const void* CornersOf(const dxPoligono& polygon, IDirect3DTexture8** texture) const;
    // The bits the flatten adds to a polygon's flag word.
    virtual uint32_t AddedFlags(bool quad) const;

    IDirect3DTexture8* FlattenedTexture(int32_t index) const;

private:
    // Polygons made in the store are only destroyed there; added ones are
    // deleted.
    struct PolygonDeleter {
        bool inStore = false;
        void operator()(dxPoligono* polygon) const {
            if (inStore) {
                polygon->~dxPoligono();
            } else {
                delete polygon;
            }
        }
    };
    using OwnedPolygon = std::unique_ptr<dxPoligono, PolygonDeleter>;
    void Add(OwnedPolygon polygon);

    struct FlattenTarget {
        ReleasedPtr<IDirect3DVertexBuffer8> buffer;
        BYTE* memory = nullptr;
        size_t bytes = 0;
    };

    // Declared before the polygons, so it outlives them.
    PolygonStore store;
    // Added since the last flatten, in the order of adding; list order, the
    // reverse, walks it from its end. One array rather than a node per
    // polygon: a mesh has thousands.
    std::vector<OwnedPolygon> pending;
    // The flattened arrays: vertices in the list's own memory or in the
    // system copy of `vertexHome`, and each polygon's flag word and texture.
    std::unique_ptr<BYTE[]> ownVertices;
    ReleasedPtr<IDirect3DVertexBuffer8> vertexHome;
    BYTE* vertices = nullptr;
    size_t flattenedVertexCount = 0;
    PolygonStyles styles;
    FlattenTarget target;
    bool filledTarget = false;

    int32_t triangleCount = 0;
    int32_t quadCount = 0;
    bool dirty = false;
    ReleasedPtr<IDirect3DVertexBuffer8> vertexBuffer;
    int32_t bufferVertexCount = 0;
    DWORD fvf;
    DWORD stride;
    D3DXMATRIX world;
};
