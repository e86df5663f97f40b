/*
 * Compiles two shader stages and links them, returning an empty GlName with a message in error at
 * the first failure. Each shader's GlName deletes its object when it leaves scope, so no path
 * leaves a shader object behind.
 */
#include "gl_program.h"

#include <vector>

namespace world_render {

namespace {

GlName Compile(GLenum stage, const char* source, std::string* error) {
    GlName shader = MakeGlName(GlKind::Shader, stage);
    glShaderSource(shader.get(), 1, &source, nullptr);
    glCompileShader(shader.get());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so the buffer holds a terminating zero even when the driver reports no
    // log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader.get(), static_cast<GLsizei>(log.size()), nullptr, log.data());
    *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    return GlName();
}

}  // namespace

GlName LinkProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GlName vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return GlName();
    GlName fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) return GlName();
    GlName program = MakeGlName(GlKind::Program);
    glAttachShader(program.get(), vertex.get());
    glAttachShader(program.get(), fragment.get());
    glLinkProgram(program.get());
    // Detached once linked, so the shaders are deleted when vertex and fragment leave scope
    // instead of living on attached to the program.
    glDetachShader(program.get(), vertex.get());
    glDetachShader(program.get(), fragment.get());
    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = "";
        // A longer log is cut to 1023 characters and its terminating zero.
        glGetProgramInfoLog(program.get(), sizeof log, nullptr, log);
        *error = std::string("shader program: ") + log;
        return GlName();
    }
    return program;
}

}  // namespace world_render
