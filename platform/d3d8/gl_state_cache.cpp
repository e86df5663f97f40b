/*
 * Mirrors the GL state the device has set, so that Prepare sends only values that differ from the
 * cached ones and counts each call it sends. SetBaseline must run on every new context: it sets
 * the fixed state and then makes GL match a default-constructed cache. Prepare turns one
 * WantedState into depth, raster, culling, lighting, texture, vertex-array and matrix state. The
 * Note methods keep the cache accurate when draws or deletions change GL behind it.
 */
#include "gl_state_cache.h"

#include <cstdint>
#include <cstring>

#include "d3dx8.h"
#include "device_statistics.h"

using d3d8_statistics::CountStateCall;

namespace {

// Row-vector matrices upload unchanged: GL reads the 16 floats column by
// column, which transposes them, and M^T p equals p x M.
void LoadMatrix(const D3DXMATRIX& matrix, float* out) {
    std::memcpy(out, &matrix.m[0][0], 16 * sizeof(float));
}

}  // namespace

void GlStateCache::SetBaseline() {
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
    // Unpack alignment 1 lets texture rows of any byte width upload; pack alignment 4 fits the
    // 32-bit read-back.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_VERTEX_ARRAY);

    *this = GlStateCache{};
    glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, polygonMode_);
    glShadeModel(shadeModel_);
    glDisable(GL_CULL_FACE);
    glCullFace(cullSide_);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureEnvMode_);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glColor4ubv(color_);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    LoadMatrix(identity, modelView_);
    LoadMatrix(identity, projection_);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection_);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView_);
}

void GlStateCache::SetViewport(int width, int height) {
    // A repeated size is skipped, so 800x600 twice sends one glViewport.
    if (width == viewportWidth_ && height == viewportHeight_) return;
    glViewport(0, 0, width, height);
    CountStateCall();
    viewportWidth_ = width;
    viewportHeight_ = height;
}

void GlStateCache::NoteDraw() {
    // A draw with a colour array enabled leaves GL's current colour undefined, so the next
    // SendColor must send it again.
    if (colorArray_) colorKnown_ = false;
}

void GlStateCache::NoteTextureDeleted(GLuint name) {
    // GL unbinds a deleted texture, so the cache goes back to 0 and a later reuse of the name is
    // not skipped as already bound.
    if (boundTexture_ == name) boundTexture_ = 0;
}

void GlStateCache::NoteBufferDeleted(GLuint name) {
    if (arrayBuffer_ == name) arrayBuffer_ = 0;
    // The vertex pointers referred to the deleted buffer, so forgetting it makes them be sent
    // again.
    if (pointerBuffer_ == name) pointerBuffer_ = 0;
}

void GlStateCache::SendCapability(GLenum capability, bool enable, bool* current) {
    if (*current == enable) return;
    if (enable)
        glEnable(capability);
    else
        glDisable(capability);
    *current = enable;
    CountStateCall();
}

void GlStateCache::SendTextureBinding(GLuint name) {
    if (boundTexture_ == name) return;
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture_ = name;
    CountStateCall();
}

void GlStateCache::SendArrayBuffer(GLuint name) {
    if (arrayBuffer_ == name) return;
    glBindBuffer(GL_ARRAY_BUFFER, name);
    arrayBuffer_ = name;
    CountStateCall();
}

void GlStateCache::SendMatrix(GLenum mode, const float* matrix, float* current) {
    // The comparison is bytewise, so -0.0 against 0.0 only costs an extra load and never skips a
    // needed one.
    if (std::memcmp(matrix, current, 16 * sizeof(float)) == 0) return;
    // The tracked mode means glMatrixMode is sent only when switching between modelview and
    // projection.
    if (matrixMode_ != mode) {
        glMatrixMode(mode);
        matrixMode_ = mode;
        CountStateCall();
    }
    glLoadMatrixf(matrix);
    std::memcpy(current, matrix, 16 * sizeof(float));
    CountStateCall();
}

void GlStateCache::SendColor(const GLubyte (&color)[4]) {
    // The colour counts as known only after a send, and NoteDraw clears that after a draw with
    // colour arrays.
    if (colorKnown_ && std::memcmp(color_, color, sizeof(color)) == 0) return;
    glColor4ubv(color);
    std::memcpy(color_, color, sizeof(color));
    colorKnown_ = true;
    CountStateCall();
}

// Binds the texture, uploads its contents where they changed and sends its
// filters and the texture environment.
void GlStateCache::SendTexture(GlTexture& texture, const WantedState& state) {
    SendTextureBinding(texture.GlName());
    // The upload runs right after binding, so it lands in this texture.
    if (texture.NeedsUpload()) texture.Upload();
    const GLint mag = state.magFilter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
    const GLint min = state.minFilter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
    // Filters are per-texture GL state, so their last sent values live on the texture rather than
    // in the cache.
    if (texture.appliedMagFilter != mag) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        texture.appliedMagFilter = mag;
        CountStateCall();
    }
    if (texture.appliedMinFilter != min) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        texture.appliedMinFilter = min;
        CountStateCall();
    }
    // SendTexture runs only when a texture is used, so every op other than MODULATE here means
    // SELECTARG1 and maps to REPLACE.
    const GLint envMode = state.colorOp == D3DTOP_MODULATE ? GL_MODULATE : GL_REPLACE;
    if (envMode != textureEnvMode_) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
        textureEnvMode_ = envMode;
        CountStateCall();
    }
}

// Binds the stream's buffer, uploads its contents where they changed and
// points GL's vertex arrays into it.
void GlStateCache::SendVertexArrays(const WantedState& state, const VertexLayout& layout, bool useTexture,
                                    bool useDiffuse) {
    GlVertexBuffer& stream = *state.stream;
    const GLuint buffer = stream.GlName();
    SendArrayBuffer(buffer);
    // The upload comes after the bind, so it goes into this buffer.
    if (stream.NeedsUpload()) stream.Upload();
    // Pointers are offsets into the bound buffer, so they are sent again only when the buffer,
    // stride or format changes.
    if (pointerBuffer_ != buffer || pointerStride_ != state.stride || pointerFvf_ != state.fvf) {
        const auto stride = static_cast<GLsizei>(state.stride);
        glVertexPointer(3, GL_FLOAT, stride, nullptr);
        CountStateCall();
        if (layout.hasColor) {
            // Size GL_BGRA reads a D3DCOLOR's bytes in the order blue, green, red, alpha, as they
            // lie in memory.
            glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride,
                           reinterpret_cast<const void*>(uintptr_t{layout.colorOffset}));
            CountStateCall();
        }
        if (layout.hasTexCoord) {
            glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(uintptr_t{layout.texCoordOffset}));
            CountStateCall();
        }
        pointerBuffer_ = buffer;
        pointerStride_ = state.stride;
        pointerFvf_ = state.fvf;
    }
    const bool colorArray = useDiffuse && layout.hasColor;
    const bool texCoordArray = useTexture && layout.hasTexCoord;
    if (colorArray != colorArray_) {
        colorArray ? glEnableClientState(GL_COLOR_ARRAY) : glDisableClientState(GL_COLOR_ARRAY);
        colorArray_ = colorArray;
        CountStateCall();
    }
    if (texCoordArray != texCoordArray_) {
        texCoordArray ? glEnableClientState(GL_TEXTURE_COORD_ARRAY) : glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        texCoordArray_ = texCoordArray;
        CountStateCall();
    }
    // Without a colour array, textured draws get white, so both REPLACE and MODULATE show the
    // texture unchanged, and untextured ones get black.
    if (!colorArray) {
        static const GLubyte white[4] = {255, 255, 255, 255};
        static const GLubyte black[4] = {0, 0, 0, 255};
        SendColor(useTexture ? white : black);
    }
}

void GlStateCache::Prepare(const WantedState& state, const VertexLayout& layout) {
    // Only D3DZB_FALSE disables the depth test.
    SendCapability(GL_DEPTH_TEST, state.zEnable != D3DZB_FALSE, &depthTest_);

    // D3DFILL_WIREFRAME maps to GL_LINE and D3DFILL_POINT to GL_POINT; D3DFILL_SOLID falls through
    // to GL_FILL.
    const GLenum polygonMode = state.fillMode == D3DFILL_WIREFRAME ? GL_LINE
                               : state.fillMode == D3DFILL_POINT   ? GL_POINT
                                                                   : GL_FILL;
    if (polygonMode != polygonMode_) {
        glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
        polygonMode_ = polygonMode;
        CountStateCall();
    }
    const GLenum shadeModel = state.shadeMode == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH;
    if (shadeModel != shadeModel_) {
        glShadeModel(shadeModel);
        shadeModel_ = shadeModel;
        CountStateCall();
    }
    // GL's front faces are counter-clockwise on screen: D3DCULL_CCW removes
    // those, D3DCULL_CW the clockwise (back) ones.
    const bool cull = state.cullMode != D3DCULL_NONE;
    SendCapability(GL_CULL_FACE, cull, &cullFace_);
    const GLenum cullSide = state.cullMode == D3DCULL_CW ? GL_BACK : GL_FRONT;
    // The cull side is sent only while culling is on; otherwise the cached side waits until
    // culling is next enabled.
    if (cull && cullSide != cullSide_) {
        glCullFace(cullSide);
        cullSide_ = cullSide;
        CountStateCall();
    }
    SendCapability(GL_LIGHTING, state.lighting != FALSE, &lighting_);

    // Stage 0: SELECTARG1 of the texture is the texture alone, MODULATE
    // multiplies it with the vertex colour. Without a texture the polygon
    // takes its vertex colour; vertices without one are drawn black, our
    // choice, so that untextured wireframe shows on the white background.
    const bool textureOp =
        state.colorOp != D3DTOP_DISABLE && !(state.colorOp == D3DTOP_SELECTARG1 && state.colorArg1 == D3DTA_DIFFUSE);
    // SELECTARG1 with colorArg1 DIFFUSE uses no texture even when one is bound, so the vertex
    // colour alone draws.
    const bool useTexture = textureOp && state.texture;
    // MODULATE needs the vertex colour alongside the texture, but SELECTARG1 of the texture does
    // not.
    const bool useDiffuse = !useTexture || state.colorOp == D3DTOP_MODULATE;
    if (useTexture) SendTexture(*state.texture, state);
    SendCapability(GL_TEXTURE_2D, useTexture, &texturing_);

    SendVertexArrays(state, layout, useTexture, useDiffuse);

    D3DXMATRIX worldView;
    // With row vectors, world applies before view, so the product is world × view; LoadMatrix then
    // hands GL its transpose.
    D3DXMatrixMultiply(&worldView, &state.world, &state.view);
    float modelView[16];
    LoadMatrix(worldView, modelView);
    SendMatrix(GL_MODELVIEW, modelView, modelView_);
    float projection[16];
    LoadMatrix(state.projection, projection);
    SendMatrix(GL_PROJECTION, projection, projection_);
}
