#include "gl_requirements.h"

#include <epoxy/gl.h>

#include <string>

namespace world_render {

bool MeetsGlRequirements(std::string* error) {
    const int version = epoxy_gl_version();
    if (version < 43) {
        const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        *error = std::string("the level view needs OpenGL 4.3; this context offers ") + (text ? text : "none");
        return false;
    }
    if (version < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control")) {
        *error = "the level view needs OpenGL 4.5 or the ARB_clip_control extension";
        return false;
    }
    // The shader pulls vertices and faces from two storage buffers, which
    // OpenGL 4.3 lets a driver keep from vertex shaders.
    GLint vertexBlocks = 0;
    glGetIntegerv(GL_MAX_VERTEX_SHADER_STORAGE_BLOCKS, &vertexBlocks);
    if (vertexBlocks < 2) {
        *error = "the level view needs a graphics driver whose vertex shaders read storage buffers; this one offers " +
                 std::to_string(vertexBlocks);
        return false;
    }
    return true;
}

}  // namespace world_render
