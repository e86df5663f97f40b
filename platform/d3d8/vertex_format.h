// Layout of the flexible vertex formats the device can draw: a position of
// three floats, then an optional ARGB colour, then optional (u, v).
#pragma once

#include "d3d8.h"

struct VertexLayout {
    bool hasColor = false;
    bool hasTexCoord = false;
    UINT colorOffset = 0;
    UINT texCoordOffset = 0;
    UINT size = 0;
};

// False for formats the device does not draw (no position, or other parts).
bool DescribeVertexFormat(DWORD fvf, VertexLayout* layout);
