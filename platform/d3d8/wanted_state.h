// What the caller of a device has asked for: render and texture stage
// states, the texture and vertex stream bound, and the three transforms.
// The device's Set* calls write it; each held draw keeps a copy.
#pragma once

#include "d3d8.h"
#include "gl_texture.h"
#include "gl_vertex_buffer.h"
#include "ref_ptr.h"

struct WantedState {
    DWORD zEnable = D3DZB_TRUE;
    DWORD fillMode = D3DFILL_SOLID;
    DWORD shadeMode = D3DSHADE_GOURAUD;
    DWORD cullMode = D3DCULL_CCW;
    DWORD lighting = TRUE;
    DWORD colorOp = D3DTOP_MODULATE;
    DWORD colorArg1 = D3DTA_TEXTURE;
    DWORD magFilter = D3DTEXF_POINT;
    DWORD minFilter = D3DTEXF_POINT;
    RefPtr<GlTexture> texture;
    RefPtr<GlVertexBuffer> stream;
    UINT stride = 0;
    DWORD fvf = 0;
    D3DXMATRIX world{}, view{}, projection{};

    // The state of a new or reset device, as D3D defines it; depth testing
    // is on only with a depth buffer.
    static WantedState Defaults(bool depthBuffer);

    // Draws under this state and `other` look alike and may reach GL as one.
    bool DrawsLike(const WantedState& other) const;
};
