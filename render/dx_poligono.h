// Base of the polygon family: a triangle or quadrilateral kept with its
// corners in the device's vertex layout, and the flag word of its draw.
#pragma once

#include <cstdint>

#include "platform/d3d8/d3d8.h"

class dxPoligono {
public:
    virtual ~dxPoligono() = default;
    dxPoligono(const dxPoligono&) = delete;
    dxPoligono& operator=(const dxPoligono&) = delete;

    // Slot 0 of the corner array; ColorVertex or TexVertex by class.
    virtual void* GetVertices() = 0;
    // Stores the position of the next corner; E_FAIL once every slot is set.
    virtual HRESULT AddVertex(float x, float y, float z) = 0;

    uint32_t GetFlags() const { return flagWord; }
    bool IsQuad() const { return maxCorner == 3; }

protected:
    dxPoligono(uint32_t flags, int32_t lastCorner) : flagWord(flags), maxCorner(lastCorner) {}

    uint32_t flagWord;
    int32_t cornerCount = 0;
    int32_t maxCorner;
};
