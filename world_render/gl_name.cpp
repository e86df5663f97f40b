/*
 * Deletes and makes GL names by kind: Reset picks the delete call that matches kind_, MakeGlName
 * picks the generate or create call, and the GlName it returns runs Reset from its destructor.
 */
#include "gl_name.h"

namespace world_render {

void GlName::Reset() {
    // Zero is the empty name, so an empty, moved-from or forgotten owner deletes nothing.
    if (name_ == 0) return;
    switch (kind_) {
        case GlKind::Buffer:
            glDeleteBuffers(1, &name_);
            break;
        case GlKind::VertexArray:
            glDeleteVertexArrays(1, &name_);
            break;
        case GlKind::Texture:
            glDeleteTextures(1, &name_);
            break;
        case GlKind::Framebuffer:
            glDeleteFramebuffers(1, &name_);
            break;
        case GlKind::Renderbuffer:
            glDeleteRenderbuffers(1, &name_);
            break;
        case GlKind::Program:
            glDeleteProgram(name_);
            break;
        case GlKind::Shader:
            glDeleteShader(name_);
            break;
    }
    // Cleared so that a second Reset, or the destructor after one, deletes nothing.
    name_ = 0;
}

GlName MakeGlName(GlKind kind, GLenum shaderStage) {
    GLuint name = 0;
    switch (kind) {
        case GlKind::Buffer:
            glGenBuffers(1, &name);
            break;
        case GlKind::VertexArray:
            glGenVertexArrays(1, &name);
            break;
        case GlKind::Texture:
            glGenTextures(1, &name);
            break;
        case GlKind::Framebuffer:
            glGenFramebuffers(1, &name);
            break;
        case GlKind::Renderbuffer:
            glGenRenderbuffers(1, &name);
            break;
        case GlKind::Program:
            // Programs and shaders come from create calls, which return 0 on failure and so give
            // an empty GlName.
            name = glCreateProgram();
            break;
        case GlKind::Shader:
            name = glCreateShader(shaderStage);
            break;
    }
    return GlName(kind, name);
}

}  // namespace world_render
