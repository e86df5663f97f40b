// What GL has now, kept by a device so that a draw sends GL only the
// states that differ from what the draw wants: repeated identical
// settings cost nothing. Every call expects the device's context current.
#pragma once

#include <epoxy/gl.h>

#include "vertex_format.h"
#include "wanted_state.h"

class GlStateCache {
public:
    // Puts GL into the state the device starts from and forgets what was
    // known: for a new context, or one the device has not drawn with.
    void SetBaseline();
    void SetViewport(int width, int height);
    // Sends what `state` needs that GL does not have, uploading the
    // contents of its texture and vertex stream where they changed.
    void Prepare(const WantedState& state, const VertexLayout& layout);
    // A draw was made: one from a colour array leaves GL's colour undefined.
    void NoteDraw();
    // A texture or buffer was deleted; GL falls back to object 0.
    void NoteTextureDeleted(GLuint name);
    void NoteBufferDeleted(GLuint name);

private:
    void SendCapability(GLenum capability, bool enable, bool* current);
    void SendTextureBinding(GLuint name);
    void SendTexture(GlTexture& texture, const WantedState& state);
    void SendArrayBuffer(GLuint name);
    void SendVertexArrays(const WantedState& state, const VertexLayout& layout, bool useTexture, bool useDiffuse);
    void SendMatrix(GLenum mode, const float* matrix, float* current);
    void SendColor(const GLubyte (&color)[4]);

    bool depthTest_ = false;
    GLenum polygonMode_ = GL_FILL;
    GLenum shadeModel_ = GL_SMOOTH;
    bool cullFace_ = false;
    GLenum cullSide_ = GL_BACK;
    bool lighting_ = false;
    bool texturing_ = false;
    GLint textureEnvMode_ = GL_MODULATE;
    GLuint boundTexture_ = 0;
    GLuint arrayBuffer_ = 0;
    bool colorArray_ = false;
    bool texCoordArray_ = false;
    UINT pointerStride_ = 0;  // vertex pointers last set for pointerBuffer_
    DWORD pointerFvf_ = 0;
    GLuint pointerBuffer_ = 0;
    GLubyte color_[4] = {255, 255, 255, 255};
    bool colorKnown_ = true;  // GL's current colour is color_
    GLenum matrixMode_ = GL_MODELVIEW;
    float modelView_[16] = {};
    float projection_[16] = {};
    int viewportWidth_ = -1, viewportHeight_ = -1;
};
