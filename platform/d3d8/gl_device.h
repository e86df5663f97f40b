// The device over OpenGL's fixed-function pipeline. Set* calls only record
// the wanted state; each draw sends GL the differences from what GL has,
// so repeated identical settings cost nothing. Consecutive draws of one
// primitive type under the same wanted state are held back and sent as a
// single GL call, as a driver batches them.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include <epoxy/gl.h>

#include "device_link.h"
#include "ref_counted.h"
#include "vertex_format.h"

class GlTexture;
class GlVertexBuffer;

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
    HRESULT GetFrontBufferPixels(UINT* width, UINT* height, std::vector<DWORD>* pixels) override;

    // Called by resources when they are destroyed while the device lives.
    void ForgetTexture(GlTexture* texture);
    void ForgetVertexBuffer(GlVertexBuffer* buffer);
    // Sends the draws held back; resources call it before their contents
    // change, so that earlier draws see the earlier contents.
    void FlushDraws();

protected:
    ~GlDevice() override;

private:
    // What the caller has asked for.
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
        GlTexture* texture = nullptr;      // holds a reference
        GlVertexBuffer* stream = nullptr;  // holds a reference
        UINT stride = 0;
        DWORD fvf = 0;
        D3DXMATRIX world, view, projection;

        bool DrawsLike(const WantedState& other) const;
        // Copies another state, taking references to its resources.
        void Hold(const WantedState& other);
        // Drops the references.
        void Drop();
    };
    // Draws recorded but not yet sent to GL, with the state they need.
    struct HeldDraws {
        WantedState state;  // holds references while draws are held
        VertexLayout layout;
        GLenum mode = 0;
        std::vector<GLint> firsts;
        std::vector<GLsizei> counts;
    };
    // What GL has now.
    struct GlState {
        bool depthTest = false;
        GLenum polygonMode = GL_FILL;
        GLenum shadeModel = GL_SMOOTH;
        bool cullFace = false;
        GLenum cullSide = GL_BACK;
        bool lighting = false;
        bool texturing = false;
        GLint textureEnvMode = GL_MODULATE;
        GLuint boundTexture = 0;
        GLuint arrayBuffer = 0;
        bool colorArray = false;
        bool texCoordArray = false;
        UINT pointerStride = 0;  // vertex pointers last set for arrayBuffer
        DWORD pointerFvf = 0;
        GLuint pointerBuffer = 0;
        GLubyte color[4] = {255, 255, 255, 255};
        GLenum matrixMode = GL_MODELVIEW;
        float modelView[16];
        float projection[16];
    };

    GlDevice(IDirect3D8* owner, RenderTarget* target, bool depthBuffer);
    bool Activate();
    void SetBaselineGlState();
    void ResetWantedState(bool depthBuffer);
    void DeleteQueuedGlObjects();

    void SendCapability(GLenum capability, bool enable, bool* current);
    void SendTextureBinding(GLuint name);
    void SendArrayBuffer(GLuint name);
    void SendMatrix(GLenum mode, const float* matrix, float* current);
    void SendColor(const GLubyte (&color)[4]);
    void PrepareDraw(const WantedState& state, const VertexLayout& layout);

    IDirect3D8* owner_;
    RenderTarget* target_;
    std::shared_ptr<DeviceLink> link_;
    unsigned contextGeneration_;
    WantedState wanted_;
    HeldDraws held_;
    GlState gl_;
    bool inScene_ = false;
    bool sceneContextCurrent_ = false;  // Activate succeeded in the current scene
    bool depthBuffer_;
    bool colorKnown_ = true;  // GL's current colour is gl_.color
    GLint maxTextureSize_ = 0;
    int viewportWidth_ = -1, viewportHeight_ = -1;
    std::set<GlTexture*> textures_;
    std::set<GlVertexBuffer*> vertexBuffers_;
    std::vector<GLuint> texturesToDelete_;
    std::vector<GLuint> buffersToDelete_;
    UINT frontWidth_ = 0, frontHeight_ = 0;
    std::vector<DWORD> frontPixels_;  // bottom row first, as GL reads them
    bool presented_ = false;
};
