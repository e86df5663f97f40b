#include "gl_device.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "d3dx8.h"
#include "device_statistics.h"
#include "gl_capabilities.h"
#include "gl_texture.h"
#include "gl_vertex_buffer.h"
#include "settings.h"

namespace {

std::atomic<uint64_t> stateCallsSent{0};
std::atomic<uint64_t> drawCallsSent{0};

void CountStateCall() {
    stateCallsSent.fetch_add(1, std::memory_order_relaxed);
}

// One device per target: two devices would fight over one GL context.
std::set<RenderTarget*>& TargetsWithDevice() {
    static auto* targets = new std::set<RenderTarget*>;  // never destroyed: devices may go during exit
    return *targets;
}

bool GlHasWhatTheDeviceNeeds() {
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 32) return false;
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    if (profile & GL_CONTEXT_CORE_PROFILE_BIT) return false;  // no fixed-function pipeline
    return epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
}

// Row-vector matrices upload unchanged: GL reads the 16 floats column by
// column, which transposes them, and M^T p equals p x M.
void LoadMatrix(const D3DXMATRIX& matrix, float* out) {
    std::memcpy(out, &matrix.m[0][0], 16 * sizeof(float));
}

// The device whose Activate made its context current last on this thread;
// null once anything else may have changed the current context.
const GlDevice* deviceMadeCurrent = nullptr;

}  // namespace

namespace d3d8_statistics {
uint64_t GlStateCallsSent() {
    return stateCallsSent.load(std::memory_order_relaxed);
}
uint64_t GlDrawCallsSent() {
    return drawCallsSent.load(std::memory_order_relaxed);
}
}  // namespace d3d8_statistics

HRESULT GlDevice::Create(IDirect3D8* owner, RenderTarget* target, const D3DPRESENT_PARAMETERS* parameters,
                         IDirect3DDevice8** device) {
    if (device == nullptr) return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (target == nullptr || parameters == nullptr) return D3DERR_INVALIDCALL;
    if (TargetsWithDevice().count(target) != 0) return D3DERR_INVALIDCALL;
    deviceMadeCurrent = nullptr;
    if (!target->MakeCurrent() || !GlHasWhatTheDeviceNeeds()) return D3DERR_NOTAVAILABLE;
    NoteCurrentGlCapabilities();
    *device = new GlDevice(owner, target, parameters->EnableAutoDepthStencil != FALSE);
    return D3D_OK;
}

GlDevice::GlDevice(IDirect3D8* owner, RenderTarget* target, bool depthBuffer)
    : owner_(owner),
      target_(target),
      link_(std::make_shared<DeviceLink>()),
      contextGeneration_(target->ContextGeneration()),
      depthBuffer_(depthBuffer) {
    owner_->AddRef();
    TargetsWithDevice().insert(target_);
    link_->device = this;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    SetBaselineGlState();
    ResetWantedState(depthBuffer_);
}

GlDevice::~GlDevice() {
    FlushDraws();
    ResetWantedState(depthBuffer_);  // drops the bound texture and stream
    if (Activate()) {
        for (GlTexture* texture : textures_) texture->DeleteGlObject();
        for (GlVertexBuffer* buffer : vertexBuffers_) buffer->DeleteGlObject();
    } else {
        for (GlTexture* texture : textures_) texture->ForgetGlObject();
        for (GlVertexBuffer* buffer : vertexBuffers_) buffer->ForgetGlObject();
    }
    if (deviceMadeCurrent == this) deviceMadeCurrent = nullptr;
    link_->device = nullptr;
    TargetsWithDevice().erase(target_);
    owner_->Release();
}

void GlDevice::SetBaselineGlState() {
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);  // depth 0..1; lower-left keeps +y up on screen
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);  // flat shading takes the first vertex, as D3D does
    glDisable(GL_DITHER);
    glDisable(GL_BLEND);
    const GLfloat noAmbient[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);  // lit without lights gives black
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_VERTEX_ARRAY);

    gl_ = GlState{};
    glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, gl_.polygonMode);
    glShadeModel(gl_.shadeModel);
    glDisable(GL_CULL_FACE);
    glCullFace(gl_.cullSide);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, gl_.textureEnvMode);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glColor4ubv(gl_.color);
    colorKnown_ = true;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    LoadMatrix(identity, gl_.modelView);
    LoadMatrix(identity, gl_.projection);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(gl_.projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(gl_.modelView);
    gl_.matrixMode = GL_MODELVIEW;
    viewportWidth_ = viewportHeight_ = -1;
}

bool GlDevice::WantedState::DrawsLike(const WantedState& other) const {
    return zEnable == other.zEnable && fillMode == other.fillMode && shadeMode == other.shadeMode &&
           cullMode == other.cullMode && lighting == other.lighting && colorOp == other.colorOp &&
           colorArg1 == other.colorArg1 && magFilter == other.magFilter && minFilter == other.minFilter &&
           texture == other.texture && stream == other.stream && stride == other.stride && fvf == other.fvf &&
           std::memcmp(&world, &other.world, sizeof world) == 0 && std::memcmp(&view, &other.view, sizeof view) == 0 &&
           std::memcmp(&projection, &other.projection, sizeof projection) == 0;
}

void GlDevice::WantedState::Hold(const WantedState& other) {
    if (other.texture) other.texture->AddRef();
    if (other.stream) other.stream->AddRef();
    Drop();
    *this = other;
}

void GlDevice::WantedState::Drop() {
    if (texture) texture->Release();
    if (stream) stream->Release();
    texture = nullptr;
    stream = nullptr;
}

void GlDevice::ResetWantedState(bool depthBuffer) {
    wanted_.Drop();
    wanted_ = WantedState{};
    wanted_.zEnable = depthBuffer ? D3DZB_TRUE : D3DZB_FALSE;
    D3DXMatrixIdentity(&wanted_.world);
    D3DXMatrixIdentity(&wanted_.view);
    D3DXMatrixIdentity(&wanted_.projection);
}

bool GlDevice::Activate() {
    sceneContextCurrent_ = false;
    if (!target_->MakeCurrent()) return false;
    if (target_->ContextGeneration() != contextGeneration_) {
        // A new context: every GL object is gone, rebuild from the copies.
        for (GlTexture* texture : textures_) texture->ForgetGlObject();
        for (GlVertexBuffer* buffer : vertexBuffers_) buffer->ForgetGlObject();
        texturesToDelete_.clear();
        buffersToDelete_.clear();
        SetBaselineGlState();
        contextGeneration_ = target_->ContextGeneration();
    }
    DeleteQueuedGlObjects();
    const int width = target_->ClientWidth(), height = target_->ClientHeight();
    if (width != viewportWidth_ || height != viewportHeight_) {
        glViewport(0, 0, width, height);
        CountStateCall();
        viewportWidth_ = width;
        viewportHeight_ = height;
    }
    deviceMadeCurrent = this;
    sceneContextCurrent_ = inScene_;
    return true;
}

void GlDevice::DeleteQueuedGlObjects() {
    for (GLuint name : texturesToDelete_) {
        glDeleteTextures(1, &name);
        if (gl_.boundTexture == name) gl_.boundTexture = 0;  // GL falls back to texture 0
    }
    for (GLuint name : buffersToDelete_) {
        glDeleteBuffers(1, &name);
        if (gl_.arrayBuffer == name) gl_.arrayBuffer = 0;
        if (gl_.pointerBuffer == name) gl_.pointerBuffer = 0;
    }
    texturesToDelete_.clear();
    buffersToDelete_.clear();
}

void GlDevice::ForgetTexture(GlTexture* texture) {
    textures_.erase(texture);
    if (texture->ExistingGlName() != 0) texturesToDelete_.push_back(texture->ExistingGlName());
}

void GlDevice::ForgetVertexBuffer(GlVertexBuffer* buffer) {
    vertexBuffers_.erase(buffer);
    if (buffer->ExistingGlName() != 0) buffersToDelete_.push_back(buffer->ExistingGlName());
}

HRESULT GlDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, DWORD color, float z, DWORD) {
    FlushDraws();
    if (count != 0 || rects != nullptr) return D3DERR_INVALIDCALL;
    if ((flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) != 0) return D3DERR_INVALIDCALL;
    if ((flags & D3DCLEAR_ZBUFFER) && !depthBuffer_) return D3DERR_INVALIDCALL;
    if (!Activate()) return D3DERR_DEVICELOST;
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                     (color >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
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
    if (d3d8_settings::TakePresentFailure()) return D3DERR_DEVICELOST;
    if (!target_->CanPresent() || !Activate()) return D3DERR_DEVICELOST;
    const int width = target_->ClientWidth(), height = target_->ClientHeight();
    frontPixels_.resize(static_cast<size_t>(width) * height);
    // BGRA read as packed 8_8_8_8_REV words gives 0xAARRGGBB directly.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, frontPixels_.data());
    if (!target_->ShowFrame()) return D3DERR_DEVICELOST;
    frontWidth_ = static_cast<UINT>(width);
    frontHeight_ = static_cast<UINT>(height);
    presented_ = true;
    return D3D_OK;
}

HRESULT GlDevice::GetFrontBufferPixels(UINT* width, UINT* height, std::vector<DWORD>* pixels) {
    if (width == nullptr || height == nullptr || pixels == nullptr || !presented_) return D3DERR_INVALIDCALL;
    *width = frontWidth_;
    *height = frontHeight_;
    pixels->resize(frontPixels_.size());
    // GL rows run bottom to top; the back buffer has no alpha to show.
    for (UINT row = 0; row < frontHeight_; ++row) {
        const DWORD* from = frontPixels_.data() + static_cast<size_t>(frontHeight_ - 1 - row) * frontWidth_;
        DWORD* to = pixels->data() + static_cast<size_t>(row) * frontWidth_;
        for (UINT column = 0; column < frontWidth_; ++column) to[column] = from[column] | 0xFF000000u;
    }
    return D3D_OK;
}

HRESULT GlDevice::Reset(D3DPRESENT_PARAMETERS* presentationParameters) {
    if (presentationParameters == nullptr) return D3DERR_INVALIDCALL;
    FlushDraws();
    if (!target_->CanPresent() || !Activate()) return D3DERR_DEVICELOST;
    // Like D3D, a reset returns every state to its default; resources stay.
    depthBuffer_ = presentationParameters->EnableAutoDepthStencil != FALSE;
    ResetWantedState(depthBuffer_);
    inScene_ = false;
    return D3D_OK;
}

HRESULT GlDevice::CreateVertexBuffer(UINT length, DWORD, DWORD fvf, D3DPOOL, IDirect3DVertexBuffer8** vertexBuffer) {
    if (vertexBuffer == nullptr) return D3DERR_INVALIDCALL;
    *vertexBuffer = nullptr;
    VertexLayout layout;
    if (length == 0 || (fvf != 0 && !DescribeVertexFormat(fvf, &layout))) return D3DERR_INVALIDCALL;
    GlVertexBuffer* buffer = nullptr;
    try {
        buffer = new GlVertexBuffer(link_, length);
    } catch (const std::bad_alloc&) {
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    vertexBuffers_.insert(buffer);
    *vertexBuffer = buffer;
    return D3D_OK;
}

HRESULT GlDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD, D3DFORMAT format, D3DPOOL,
                                IDirect3DTexture8** texture) {
    if (texture == nullptr) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    const auto maxSize = static_cast<UINT>(maxTextureSize_);
    if (width == 0 || height == 0 || width > maxSize || height > maxSize) return D3DERR_INVALIDCALL;
    GlTexture* made = nullptr;
    try {
        made = GlTexture::Create(link_, width, height, levels, format);
    } catch (const std::bad_alloc&) {
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    if (made == nullptr) return D3DERR_INVALIDCALL;
    textures_.insert(made);
    *texture = made;
    return D3D_OK;
}

HRESULT GlDevice::SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer8* streamData, UINT stride) {
    if (streamNumber != 0) return D3DERR_INVALIDCALL;
    auto* buffer = static_cast<GlVertexBuffer*>(streamData);
    if (buffer) buffer->AddRef();
    if (wanted_.stream) wanted_.stream->Release();
    wanted_.stream = buffer;
    wanted_.stride = stride;
    return D3D_OK;
}

HRESULT GlDevice::SetVertexShader(DWORD handle) {
    VertexLayout layout;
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
            if (value != D3DZB_FALSE && value != D3DZB_TRUE) return D3DERR_INVALIDCALL;
            wanted_.zEnable = value;
            return D3D_OK;
        case D3DRS_FILLMODE:
            if (value < D3DFILL_POINT || value > D3DFILL_SOLID) return D3DERR_INVALIDCALL;
            wanted_.fillMode = value;
            return D3D_OK;
        case D3DRS_SHADEMODE:
            if (value != D3DSHADE_FLAT && value != D3DSHADE_GOURAUD) return D3DERR_INVALIDCALL;
            wanted_.shadeMode = value;
            return D3D_OK;
        case D3DRS_CULLMODE:
            if (value < D3DCULL_NONE || value > D3DCULL_CCW) return D3DERR_INVALIDCALL;
            wanted_.cullMode = value;
            return D3D_OK;
        case D3DRS_LIGHTING:
            wanted_.lighting = value != FALSE;
            return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT GlDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    if (stage != 0) return D3DERR_INVALIDCALL;  // one stage is all the device draws with
    const bool isFilter = value == D3DTEXF_POINT || value == D3DTEXF_LINEAR;
    switch (type) {
        case D3DTSS_COLOROP:
            if (value != D3DTOP_DISABLE && value != D3DTOP_SELECTARG1 && value != D3DTOP_MODULATE)
                return D3DERR_INVALIDCALL;
            wanted_.colorOp = value;
            return D3D_OK;
        case D3DTSS_COLORARG1:
            if (value != D3DTA_TEXTURE && value != D3DTA_DIFFUSE) return D3DERR_INVALIDCALL;
            wanted_.colorArg1 = value;
            return D3D_OK;
        case D3DTSS_MAGFILTER:
            if (!isFilter) return D3DERR_INVALIDCALL;
            wanted_.magFilter = value;
            return D3D_OK;
        case D3DTSS_MINFILTER:
            if (!isFilter) return D3DERR_INVALIDCALL;
            wanted_.minFilter = value;
            return D3D_OK;
        case D3DTSS_MIPFILTER:
            // Accepted but without effect: only level 0 is ever sampled.
            return isFilter || value == D3DTEXF_NONE ? D3D_OK : D3DERR_INVALIDCALL;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT GlDevice::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
    if (stage != 0) return D3DERR_INVALIDCALL;
    auto* made = static_cast<GlTexture*>(texture);
    if (made) made->AddRef();
    if (wanted_.texture) wanted_.texture->Release();
    wanted_.texture = made;
    return D3D_OK;
}

HRESULT GlDevice::BeginScene() {
    if (inScene_) return D3DERR_INVALIDCALL;
    inScene_ = true;
    sceneContextCurrent_ = false;
    return D3D_OK;
}

HRESULT GlDevice::EndScene() {
    if (!inScene_) return D3DERR_INVALIDCALL;
    FlushDraws();
    inScene_ = false;
    return D3D_OK;
}

HRESULT GlDevice::DrawPrimitive(D3DPRIMITIVETYPE primitiveType, UINT startVertex, UINT primitiveCount) {
    if (!inScene_ || wanted_.stream == nullptr) return D3DERR_INVALIDCALL;
    if (primitiveType != D3DPT_TRIANGLELIST && primitiveType != D3DPT_TRIANGLESTRIP) return D3DERR_INVALIDCALL;
    VertexLayout layout;
    if (!DescribeVertexFormat(wanted_.fvf, &layout) || wanted_.stride < layout.size) return D3DERR_INVALIDCALL;
    if (primitiveCount == 0) return D3D_OK;
    const uint64_t vertices =
        primitiveType == D3DPT_TRIANGLELIST ? uint64_t{primitiveCount} * 3 : uint64_t{primitiveCount} + 2;
    // The last vertex drawn must lie wholly inside the buffer.
    const UINT length = wanted_.stream->Length();
    if (length < layout.size || startVertex + vertices - 1 > (length - layout.size) / wanted_.stride)
        return D3DERR_INVALIDCALL;
    const GLenum mode = primitiveType == D3DPT_TRIANGLELIST ? GL_TRIANGLES : GL_TRIANGLE_STRIP;
    if (!held_.firsts.empty() && (held_.mode != mode || !held_.state.DrawsLike(wanted_))) FlushDraws();
    if (held_.firsts.empty()) {
        // The context is made current when the batch is sent, not here:
        // asking for it costs more than the rest of a draw. A device that
        // cannot draw then drops the batch, and Present reports it lost.
        held_.state.Hold(wanted_);
        held_.layout = layout;
        held_.mode = mode;
    }
    held_.firsts.push_back(static_cast<GLint>(startVertex));
    held_.counts.push_back(static_cast<GLsizei>(vertices));
    return D3D_OK;
}

void GlDevice::FlushDraws() {
    if (held_.firsts.empty()) return;
    // Inside a scene only this device's calls run, so a context it made
    // current there stays current; asking again costs more than a draw.
    const bool current = inScene_ && sceneContextCurrent_ && deviceMadeCurrent == this;
    if (current || Activate()) {
        PrepareDraw(held_.state, held_.layout);
        // One call draws every range in order, exactly as separate calls would.
        if (held_.firsts.size() == 1) {
            glDrawArrays(held_.mode, held_.firsts[0], held_.counts[0]);
        } else {
            glMultiDrawArrays(held_.mode, held_.firsts.data(), held_.counts.data(),
                              static_cast<GLsizei>(held_.firsts.size()));
        }
        drawCallsSent.fetch_add(1, std::memory_order_relaxed);
        if (gl_.colorArray) colorKnown_ = false;  // GL leaves the current colour undefined
    }
    held_.firsts.clear();
    held_.counts.clear();
    held_.state.Drop();
}

void GlDevice::SendCapability(GLenum capability, bool enable, bool* current) {
    if (*current == enable) return;
    if (enable)
        glEnable(capability);
    else
        glDisable(capability);
    *current = enable;
    CountStateCall();
}

void GlDevice::SendTextureBinding(GLuint name) {
    if (gl_.boundTexture == name) return;
    glBindTexture(GL_TEXTURE_2D, name);
    gl_.boundTexture = name;
    CountStateCall();
}

void GlDevice::SendArrayBuffer(GLuint name) {
    if (gl_.arrayBuffer == name) return;
    glBindBuffer(GL_ARRAY_BUFFER, name);
    gl_.arrayBuffer = name;
    CountStateCall();
}

void GlDevice::SendMatrix(GLenum mode, const float* matrix, float* current) {
    if (std::memcmp(matrix, current, 16 * sizeof(float)) == 0) return;
    if (gl_.matrixMode != mode) {
        glMatrixMode(mode);
        gl_.matrixMode = mode;
        CountStateCall();
    }
    glLoadMatrixf(matrix);
    std::memcpy(current, matrix, 16 * sizeof(float));
    CountStateCall();
}

void GlDevice::SendColor(const GLubyte (&color)[4]) {
    if (colorKnown_ && std::memcmp(gl_.color, color, sizeof(color)) == 0) return;
    glColor4ubv(color);
    std::memcpy(gl_.color, color, sizeof(color));
    colorKnown_ = true;
    CountStateCall();
}

void GlDevice::PrepareDraw(const WantedState& state, const VertexLayout& layout) {
    SendCapability(GL_DEPTH_TEST, state.zEnable != D3DZB_FALSE, &gl_.depthTest);

    const GLenum polygonMode = state.fillMode == D3DFILL_WIREFRAME ? GL_LINE
                               : state.fillMode == D3DFILL_POINT   ? GL_POINT
                                                                   : GL_FILL;
    if (polygonMode != gl_.polygonMode) {
        glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
        gl_.polygonMode = polygonMode;
        CountStateCall();
    }
    const GLenum shadeModel = state.shadeMode == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH;
    if (shadeModel != gl_.shadeModel) {
        glShadeModel(shadeModel);
        gl_.shadeModel = shadeModel;
        CountStateCall();
    }
    // GL's front faces are counter-clockwise on screen: D3DCULL_CCW removes
    // those, D3DCULL_CW the clockwise (back) ones.
    const bool cull = state.cullMode != D3DCULL_NONE;
    SendCapability(GL_CULL_FACE, cull, &gl_.cullFace);
    const GLenum cullSide = state.cullMode == D3DCULL_CW ? GL_BACK : GL_FRONT;
    if (cull && cullSide != gl_.cullSide) {
        glCullFace(cullSide);
        gl_.cullSide = cullSide;
        CountStateCall();
    }
    SendCapability(GL_LIGHTING, state.lighting != FALSE, &gl_.lighting);

    // Stage 0: SELECTARG1 of the texture is the texture alone, MODULATE
    // multiplies it with the vertex colour. Without a texture the polygon
    // takes its vertex colour; vertices without one are drawn black, our
    // choice, so that untextured wireframe shows on the white background.
    GlTexture* texture = state.texture;
    const bool textureOp =
        state.colorOp != D3DTOP_DISABLE && !(state.colorOp == D3DTOP_SELECTARG1 && state.colorArg1 == D3DTA_DIFFUSE);
    const bool useTexture = textureOp && texture != nullptr;
    const GLint envMode = state.colorOp == D3DTOP_MODULATE ? GL_MODULATE : GL_REPLACE;
    const bool useDiffuse = !useTexture || envMode == GL_MODULATE;
    if (useTexture) {
        SendTextureBinding(texture->GlName());
        if (texture->NeedsUpload()) texture->Upload();
        const GLint mag = state.magFilter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
        const GLint min = state.minFilter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
        if (texture->appliedMagFilter != mag) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
            texture->appliedMagFilter = mag;
            CountStateCall();
        }
        if (texture->appliedMinFilter != min) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
            texture->appliedMinFilter = min;
            CountStateCall();
        }
        if (envMode != gl_.textureEnvMode) {
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
            gl_.textureEnvMode = envMode;
            CountStateCall();
        }
    }
    SendCapability(GL_TEXTURE_2D, useTexture, &gl_.texturing);

    GlVertexBuffer* stream = state.stream;
    const GLuint buffer = stream->GlName();
    SendArrayBuffer(buffer);
    if (stream->NeedsUpload()) stream->Upload();
    if (gl_.pointerBuffer != buffer || gl_.pointerStride != state.stride || gl_.pointerFvf != state.fvf) {
        const auto stride = static_cast<GLsizei>(state.stride);
        glVertexPointer(3, GL_FLOAT, stride, nullptr);
        CountStateCall();
        if (layout.hasColor) {
            glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride,
                           reinterpret_cast<const void*>(uintptr_t{layout.colorOffset}));
            CountStateCall();
        }
        if (layout.hasTexCoord) {
            glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(uintptr_t{layout.texCoordOffset}));
            CountStateCall();
        }
        gl_.pointerBuffer = buffer;
        gl_.pointerStride = state.stride;
        gl_.pointerFvf = state.fvf;
    }
    const bool colorArray = useDiffuse && layout.hasColor;
    const bool texCoordArray = useTexture && layout.hasTexCoord;
    if (colorArray != gl_.colorArray) {
        colorArray ? glEnableClientState(GL_COLOR_ARRAY) : glDisableClientState(GL_COLOR_ARRAY);
        gl_.colorArray = colorArray;
        CountStateCall();
    }
    if (texCoordArray != gl_.texCoordArray) {
        texCoordArray ? glEnableClientState(GL_TEXTURE_COORD_ARRAY) : glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        gl_.texCoordArray = texCoordArray;
        CountStateCall();
    }
    if (!colorArray) {
        static const GLubyte white[4] = {255, 255, 255, 255};
        static const GLubyte black[4] = {0, 0, 0, 255};
        SendColor(useTexture ? white : black);
    }

    D3DXMATRIX worldView;
    D3DXMatrixMultiply(&worldView, &state.world, &state.view);
    float modelView[16];
    LoadMatrix(worldView, modelView);
    SendMatrix(GL_MODELVIEW, modelView, gl_.modelView);
    float projection[16];
    LoadMatrix(state.projection, projection);
    SendMatrix(GL_PROJECTION, projection, gl_.projection);
}
