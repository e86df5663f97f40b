// The device over OpenGL's fixed-function pipeline: its calls check their
// arguments and record what the caller wants (WantedState); draws are held
// back in a DrawBatch and sent through a GlStateCache, which passes GL only
// the differences from what GL has. The ResourceRegistry rebuilds the GL
// objects after the context is replaced, and FrontBufferCopy reads
// presented pictures back when asked to.
#pragma once

#include <memory>
#include <vector>

#include "device_link.h"
#include "draw_batch.h"
#include "front_buffer_copy.h"
#include "gl_state_cache.h"
#include "ref_counted.h"
#include "ref_ptr.h"
#include "resource_registry.h"
#include "wanted_state.h"

class GlDevice : public RefCounted<IDirect3DDevice8> {
public:
    // Fails when the target already has a device, its GL context cannot be
    // made current or its GL lacks what the device needs.
    static HRESULT Create(IDirect3D8* owner, RenderTarget* target, const D3DPRESENT_PARAMETERS* parameters,
                          IDirect3DDevice8** device);

    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, DWORD color, float z, DWORD stencil) override;
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                    const RGNDATA* dirtyRegion) override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* presentationParameters) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer8** vertexBuffer) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8** texture) override;
    HRESULT SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer8* streamData, UINT stride) override;
    HRESULT SetVertexShader(DWORD handle) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DXMATRIX* matrix) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE primitiveType, UINT startVertex, UINT primitiveCount) override;
    HRESULT KeepFrontBufferPixels(BOOL keep) override;
    HRESULT GetFrontBufferPixels(UINT* width, UINT* height, std::vector<DWORD>* pixels) override;

    // Called by a resource destroyed while the device lives.
    void ForgetResource(SystemMemoryResource* resource);
    // Sends the draws held back; resources call it before their contents
    // change, so that earlier draws see the earlier contents.
    void FlushDraws();
    // The next Present fails, once (see FailNextPresent).
    void FailNextPresent() { failNextPresent_ = true; }

protected:
    ~GlDevice() override;

private:
    GlDevice(IDirect3D8* owner, RenderTarget* target, bool depthBuffer);
    // Makes the context current, rebuilding after a new context; false
    // when the target has no usable context now.
    bool Activate();

    RefPtr<IDirect3D8> owner_;
    RenderTarget* target_;
    std::shared_ptr<DeviceLink> link_;
    unsigned contextGeneration_;
    bool depthBuffer_;
    WantedState wanted_;
    DrawBatch batch_;
    GlStateCache gl_;
    ResourceRegistry resources_;
    FrontBufferCopy frontBuffer_;
    bool inScene_ = false;
    bool sceneContextCurrent_ = false;  // Activate succeeded in the current scene
    bool failNextPresent_ = false;
    GLint maxTextureSize_ = 0;
};
