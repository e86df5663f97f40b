// Base of the polygon family: a triangle or quadrilateral kept with its
// corners in the device's vertex layout, and the flag word of its draw.
#pragma once

#include <cstdint>

#include "platform/d3d8/d3d8.h"
#include "vertex_formats.h"

class dxPoligono {
public:
    virtual ~dxPoligono() = default;
    dxPoligono(const dxPoligono&) = delete;
    dxPoligono& operator=(const dxPoligono&) = delete;

    // Slot 0 of the corner array; ColorVertex or TexVertex by class.
    virtual void* GetVertices() = 0;
    // Stores the position of the next corner; E_FAIL once every slot is set.
    virtual HRESULT AddVertex(float x, float y, float z) = 0;

    // What a flatten copies: the corners in the layout of a coloured or of
    // a textured list (null when the polygon has none in that layout), and
    // the texture.
    virtual const ColorVertex* ColouredCorners() const { return nullptr; }
    virtual const TexVertex* TexturedCorners(IDirect3DTexture8** texture) const {
        *texture = nullptr;
        return nullptr;
    }

    uint32_t GetFlags() const { return flagWord; }
    bool IsQuad() const { return maxCorner == 3; }

protected:
    dxPoligono(uint32_t flags, int32_t lastCorner) : flagWord(flags), maxCorner(lastCorner) {}

    // AddVertex on the class's own corner array (ColorVertex or TexVertex):
    // writes the position of the next corner and leaves its colour or
    // (u, v) as they are.
    template <class Vertex>
    HRESULT AddCorner(Vertex* corners, float x, float y, float z) {
        if (cornerCount > maxCorner) return E_FAIL;
        Vertex& corner = corners[cornerCount];
        corner.x = x;
        corner.y = y;
        corner.z = z;
        ++cornerCount;
        return D3D_OK;
    }

    uint32_t flagWord;
    int32_t cornerCount = 0;
    int32_t maxCorner;
};
