// An owned OpenGL object name (buffer, vertex array, texture, framebuffer,
// renderbuffer, program or shader), deleted with its owner. GL names
// belong to a context: destroy the owner while that context is current,
// or call Forget when the context has gone with its objects.
#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace world_render {

enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program, Shader };

class GlName {
public:
    GlName() = default;
    GlName(GlKind kind, GLuint name) : kind_(kind), name_(name) {}
    ~GlName() { Reset(); }
    GlName(GlName&& other) noexcept : kind_(other.kind_), name_(std::exchange(other.name_, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            Reset();
            kind_ = other.kind_;
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }

    // Deletes the object in the current context.
    void Reset();
    // Drops the name without deleting: its context is gone.
    void Forget() { name_ = 0; }

private:
    GlKind kind_ = GlKind::Buffer;
    GLuint name_ = 0;
};

// A new name in the current context; a shader is made for `shaderStage`
// (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER), which other kinds ignore.
GlName MakeGlName(GlKind kind, GLenum shaderStage = 0);

}  // namespace world_render
