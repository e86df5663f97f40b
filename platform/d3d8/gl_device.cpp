/*
 * Implements the device: setters check their arguments and store them in wanted_, DrawPrimitive
 * checks the buffer range and holds draws in batch_, and FlushDraws activates the target's context
 * and sends the batch through gl_. Clear, Present, Reset, EndScene and the destructor flush first,
 * so held draws reach GL before them. Activate rebuilds GL objects and cached state when the
 * target reports a new context generation. A file-level set allows one device per target, and
 * deviceMadeCurrent lets FlushDraws skip activation inside a scene.
 */
#include "gl_device.h"

#include <algorithm>
#include <new>
#include <set>

#include "direct3d_settings.h"
#include "gl_capabilities.h"

namespace {

// One device per target: two devices would fight over one GL context.
std::set<RenderTarget*>& TargetsWithDevice() {
    static auto* targets = new std::set<RenderTarget*>;  // never destroyed: devices may go during exit
    return *targets;
}

bool GlHasWhatTheDeviceNeeds() {
    // Needs desktop GL 3.2 or newer (epoxy gives 32) in a compatibility profile; the version is
    // checked first because the profile mask can be queried only from 3.2 on. Clip control, core
    // from 4.5, is needed for SetBaseline's glClipControl.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 32) return false;
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    if (profile & GL_CONTEXT_CORE_PROFILE_BIT) return false;  // no fixed-function pipeline
    return epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
}

// Stores a state value the device can draw with; refuses any other.
HRESULT Record(DWORD* wanted, DWORD value, bool valid) {
    if (!valid) return D3DERR_INVALIDCALL;
    *wanted = value;
    return D3D_OK;
}

// The device whose Activate made its context current last on this thread;
// null once anything else may have changed the current context.
const GlDevice* deviceMadeCurrent = nullptr;

}  // namespace

bool FailNextPresent(IDirect3DDevice8* device) {
    auto* glDevice = dynamic_cast<GlDevice*>(device);
    if (glDevice == nullptr) return false;
    glDevice->FailNextPresent();
    return true;
}

HRESULT GlDevice::Create(IDirect3D8* owner, RenderTarget* target, const D3DPRESENT_PARAMETERS* parameters,
                         IDirect3DDevice8** device) {
    if (device == nullptr) return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (target == nullptr || parameters == nullptr) return D3DERR_INVALIDCALL;
    // A second device on the same target is refused; the destructor removes the entry again.
    if (TargetsWithDevice().count(target) != 0) return D3DERR_INVALIDCALL;
    // MakeCurrent below changes the current context outside Activate, so the remembered device
    // must be forgotten first.
    deviceMadeCurrent = nullptr;
    if (!target->MakeCurrent() || !GlHasWhatTheDeviceNeeds()) return D3DERR_NOTAVAILABLE;
    // With the new context current, texture formats that the EGL probe could not read are learnt
    // now.
    NoteCurrentGlCapabilities();
    *device = new GlDevice(owner, target, parameters->EnableAutoDepthStencil != FALSE);
    return D3D_OK;
}

GlDevice::GlDevice(IDirect3D8* owner, RenderTarget* target, bool depthBuffer)
    : owner_(owner),
      target_(target),
      link_(std::make_shared<DeviceLink>()),
      contextGeneration_(target->ContextGeneration()),
      depthBuffer_(depthBuffer),
      wanted_(WantedState::Defaults(depthBuffer)) {
    TargetsWithDevice().insert(target_);
    link_->device = this;
    // Runs while Create's context is current; the limit bounds the sizes CreateTexture accepts.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    // Puts the fresh context into the known state that gl_'s cached values describe.
    gl_.SetBaseline();
}

GlDevice::~GlDevice() {
    // Held draws are sent or dropped first, while the batch still holds its texture and stream.
    FlushDraws();
    wanted_ = WantedState::Defaults(depthBuffer_);  // drops the bound texture and stream
    // GL names can be deleted only with the context current; otherwise the registry just forgets
    // them.
    if (Activate()) {
        resources_.DeleteAllGlObjects();
    } else {
        resources_.ForgetAllGlObjects();
    }
    // Cleared so that a later device allocated at the same address is not taken as already
    // current.
    if (deviceMadeCurrent == this) deviceMadeCurrent = nullptr;
    // Resources share link_ through shared_ptr and may outlive the device, so its device pointer
    // is nulled rather than left dangling.
    link_->device = nullptr;
    TargetsWithDevice().erase(target_);
}

bool GlDevice::Activate() {
    // Cleared first, so that after any failure below the next flush activates again.
    sceneContextCurrent_ = false;
    if (!target_->MakeCurrent()) return false;
    // For example, if the target now reports generation 2 while the device stored 1, every name is
    // forgotten, the cache baseline is set again and 2 is stored.
    if (target_->ContextGeneration() != contextGeneration_) {
        // A new context: every GL object is gone, rebuild from the copies.
        resources_.ForgetAllGlObjects();
        gl_.SetBaseline();
        contextGeneration_ = target_->ContextGeneration();
    }
    // Names of resources removed since the last activation are deleted now that the context is
    // current, with gl_ passed along for its cached bindings.
    resources_.DeleteRemovedGlObjects(gl_);
    // The viewport follows the client size each time, but a glViewport call is sent only when the
    // size changed.
    gl_.SetViewport(target_->ClientWidth(), target_->ClientHeight());
    deviceMadeCurrent = this;
    // The context is trusted to stay current for later flushes only inside a scene.
    sceneContextCurrent_ = inScene_;
    return true;
}

void GlDevice::ForgetResource(SystemMemoryResource* resource) {
    resources_.Remove(resource);
}

HRESULT GlDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, DWORD color, float z, DWORD) {
    // Draws held before the clear must reach GL before it.
    FlushDraws();
    // Only whole-target clears are supported, so any rectangle list is refused.
    if (count != 0 || rects != nullptr) return D3DERR_INVALIDCALL;
    if ((flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) != 0) return D3DERR_INVALIDCALL;
    if ((flags & D3DCLEAR_ZBUFFER) && !depthBuffer_) return D3DERR_INVALIDCALL;
    if (!Activate()) return D3DERR_DEVICELOST;
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        // D3D colours are 0xAARRGGBB, so 0xFF336699 gives red 0x33/255 = 0.2, green 0.4, blue 0.6
        // and alpha 1.
        glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                     (color >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        // z outside 0..1 is clamped, so 1.5 clears the depth to 1.
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask != 0) glClear(mask);
    return D3D_OK;
}

HRESULT GlDevice::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                          const RGNDATA* dirtyRegion) {
    FlushDraws();
    if (sourceRect || destRect || destWindowOverride || dirtyRegion) return D3DERR_INVALIDCALL;
    // The forced failure happens before any GL work, leaving the front-buffer copy unchanged.
    if (failNextPresent_) {
        failNextPresent_ = false;
        return D3DERR_DEVICELOST;
    }
    if (!target_->CanPresent() || !Activate()) return D3DERR_DEVICELOST;
    // The picture is read before ShowFrame, because the back buffer's contents after the swap
    // cannot be relied on.
    frontBuffer_.Read(target_->ClientWidth(), target_->ClientHeight());
    if (!target_->ShowFrame()) return D3DERR_DEVICELOST;
    // Only a successful show promotes the picture read; after a failed one the previous copy
    // stays.
    frontBuffer_.Shown();
    return D3D_OK;
}

HRESULT GlDevice::KeepFrontBufferPixels(BOOL keep) {
    frontBuffer_.SetKeeping(keep != FALSE);
    return D3D_OK;
}

HRESULT GlDevice::GetFrontBufferPixels(UINT* width, UINT* height, std::vector<DWORD>* pixels) {
    if (width == nullptr || height == nullptr || pixels == nullptr) return D3DERR_INVALIDCALL;
    return frontBuffer_.Get(width, height, pixels) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT GlDevice::Reset(D3DPRESENT_PARAMETERS* presentationParameters) {
    if (presentationParameters == nullptr) return D3DERR_INVALIDCALL;
    FlushDraws();
    if (!target_->CanPresent() || !Activate()) return D3DERR_DEVICELOST;
    // Like D3D, a reset returns every state to its default; resources stay.
    depthBuffer_ = presentationParameters->EnableAutoDepthStencil != FALSE;
    wanted_ = WantedState::Defaults(depthBuffer_);
    // A scene open at reset is closed; its draws were flushed above.
    inScene_ = false;
    return D3D_OK;
}

HRESULT GlDevice::CreateVertexBuffer(UINT length, DWORD, DWORD fvf, D3DPOOL, IDirect3DVertexBuffer8** vertexBuffer) {
    if (vertexBuffer == nullptr) return D3DERR_INVALIDCALL;
    *vertexBuffer = nullptr;
    VertexLayout layout;
    // fvf 0 makes an untyped buffer; any other value must describe a known vertex format.
    if (length == 0 || (fvf != 0 && !DescribeVertexFormat(fvf, &layout))) return D3DERR_INVALIDCALL;
    GlVertexBuffer* buffer = nullptr;
    try {
        buffer = new GlVertexBuffer(link_, length);
    } catch (const std::bad_alloc&) {
        // An allocation failure is reported as out of video memory.
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    // Registering lets the device delete or rebuild the buffer's GL object later.
    resources_.Add(buffer);
    *vertexBuffer = buffer;
    return D3D_OK;
}

HRESULT GlDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD, D3DFORMAT format, D3DPOOL,
                                IDirect3DTexture8** texture) {
    if (texture == nullptr) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    const auto maxSize = static_cast<UINT>(maxTextureSize_);
    // Sizes above GL_MAX_TEXTURE_SIZE, read at construction, are refused here rather than at
    // upload.
    if (width == 0 || height == 0 || width > maxSize || height > maxSize) return D3DERR_INVALIDCALL;
    GlTexture* made = nullptr;
    try {
        made = GlTexture::Create(link_, width, height, levels, format);
    } catch (const std::bad_alloc&) {
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    // A null result without an exception is reported as an invalid call.
    if (made == nullptr) return D3DERR_INVALIDCALL;
    resources_.Add(made);
    *texture = made;
    return D3D_OK;
}

HRESULT GlDevice::SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer8* streamData, UINT stride) {
    if (streamNumber != 0) return D3DERR_INVALIDCALL;
    // A null buffer clears the stream, and DrawPrimitive then refuses to draw.
    wanted_.stream = RefPtr<GlVertexBuffer>(static_cast<GlVertexBuffer*>(streamData));
    // The stride is checked only at draw time, against the vertex format set then.
    wanted_.stride = stride;
    return D3D_OK;
}

HRESULT GlDevice::SetVertexShader(DWORD handle) {
    VertexLayout layout;
    // Only handles that describe a vertex format are accepted; the layout is built again at each
    // draw.
    if (!DescribeVertexFormat(handle, &layout)) return D3DERR_INVALIDCALL;
    wanted_.fvf = handle;
    return D3D_OK;
}

HRESULT GlDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DXMATRIX* matrix) {
    if (matrix == nullptr) return D3DERR_INVALIDCALL;
    switch (state) {
        case D3DTS_WORLD:
            wanted_.world = *matrix;
            return D3D_OK;
        case D3DTS_VIEW:
            wanted_.view = *matrix;
            return D3D_OK;
        case D3DTS_PROJECTION:
            wanted_.projection = *matrix;
            return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT GlDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    switch (state) {
        case D3DRS_ZENABLE:
            return Record(&wanted_.zEnable, value, value == D3DZB_FALSE || value == D3DZB_TRUE);
        case D3DRS_FILLMODE:
            // The accepted range runs from D3DFILL_POINT through D3DFILL_SOLID, so any value
            // between them is stored.
            return Record(&wanted_.fillMode, value, value >= D3DFILL_POINT && value <= D3DFILL_SOLID);
        case D3DRS_SHADEMODE:
            return Record(&wanted_.shadeMode, value, value == D3DSHADE_FLAT || value == D3DSHADE_GOURAUD);
        case D3DRS_CULLMODE:
            return Record(&wanted_.cullMode, value, value >= D3DCULL_NONE && value <= D3DCULL_CCW);
        case D3DRS_LIGHTING:
            // Any nonzero value is stored as TRUE.
            return Record(&wanted_.lighting, value != FALSE, true);
    }
    return D3DERR_INVALIDCALL;
}

HRESULT GlDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    if (stage != 0) return D3DERR_INVALIDCALL;  // one stage is all the device draws with
    // The same filter check serves the mag, min and mip filters.
    const bool isFilter = value == D3DTEXF_POINT || value == D3DTEXF_LINEAR;
    switch (type) {
        case D3DTSS_COLOROP:
            return Record(&wanted_.colorOp, value,
                          value == D3DTOP_DISABLE || value == D3DTOP_SELECTARG1 || value == D3DTOP_MODULATE);
        case D3DTSS_COLORARG1:
            return Record(&wanted_.colorArg1, value, value == D3DTA_TEXTURE || value == D3DTA_DIFFUSE);
        case D3DTSS_MAGFILTER:
            return Record(&wanted_.magFilter, value, isFilter);
        case D3DTSS_MINFILTER:
            return Record(&wanted_.minFilter, value, isFilter);
        case D3DTSS_MIPFILTER:
            // Accepted but without effect: only level 0 is ever sampled.
            return isFilter || value == D3DTEXF_NONE ? D3D_OK : D3DERR_INVALIDCALL;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT GlDevice::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
    if (stage != 0) return D3DERR_INVALIDCALL;
    wanted_.texture = RefPtr<GlTexture>(static_cast<GlTexture*>(texture));
    return D3D_OK;
}

HRESULT GlDevice::BeginScene() {
    // A nested BeginScene is refused.
    if (inScene_) return D3DERR_INVALIDCALL;
    inScene_ = true;
    // The first flush in each scene activates the context again, since anything may have changed
    // the current context between scenes.
    sceneContextCurrent_ = false;
    return D3D_OK;
}

HRESULT GlDevice::EndScene() {
    if (!inScene_) return D3DERR_INVALIDCALL;
    // Flushing here keeps each scene's draws inside that scene.
    FlushDraws();
    inScene_ = false;
    return D3D_OK;
}

HRESULT GlDevice::DrawPrimitive(D3DPRIMITIVETYPE primitiveType, UINT startVertex, UINT primitiveCount) {
    if (!inScene_ || !wanted_.stream) return D3DERR_INVALIDCALL;
    if (primitiveType != D3DPT_TRIANGLELIST && primitiveType != D3DPT_TRIANGLESTRIP) return D3DERR_INVALIDCALL;
    VertexLayout layout;
    // The stride must cover the whole vertex, so a 24-byte format with stride 20 is refused.
    if (!DescribeVertexFormat(wanted_.fvf, &layout) || wanted_.stride < layout.size) return D3DERR_INVALIDCALL;
    // Zero primitives succeed without holding anything.
    if (primitiveCount == 0) return D3D_OK;
    // Four triangles take 12 vertices as a list and 6 as a strip; 64-bit arithmetic keeps large
    // counts from wrapping.
    const uint64_t vertices =
        primitiveType == D3DPT_TRIANGLELIST ? uint64_t{primitiveCount} * 3 : uint64_t{primitiveCount} + 2;
    // The last vertex drawn must lie wholly inside the buffer.
    const UINT length = wanted_.stream->Length();
    // With length 100, a 24-byte vertex and stride 24, the last vertex may start at index
    // (100-24)/24 = 3, so startVertex 0 with 4 vertices passes (0+4-1 = 3) and 5 vertices fail.
    if (length < layout.size || startVertex + vertices - 1 > (length - layout.size) / wanted_.stride)
        return D3DERR_INVALIDCALL;
    const GLenum mode = primitiveType == D3DPT_TRIANGLELIST ? GL_TRIANGLES : GL_TRIANGLE_STRIP;
    // A draw that cannot join sends the earlier batch first, so the draws keep their order.
    if (!batch_.Accepts(mode, wanted_)) FlushDraws();
    // The context is made current when the batch is sent, not here: asking
    // for it costs more than the rest of a draw. A device that cannot draw
    // then drops the batch, and Present reports it lost.
    batch_.Hold(mode, wanted_, layout, static_cast<GLint>(startVertex), static_cast<GLsizei>(vertices));
    return D3D_OK;
}

void GlDevice::FlushDraws() {
    if (batch_.Empty()) return;
    // Inside a scene only this device's calls run, so a context it made
    // current there stays current; asking again costs more than a draw.
    const bool current = inScene_ && sceneContextCurrent_ && deviceMadeCurrent == this;
    if (current || Activate()) batch_.Send(gl_);
    // The batch is cleared even when activation failed, so its draws are dropped.
    batch_.Clear();
}
