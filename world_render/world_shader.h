// The level view's one shader program. It pulls each corner from the
// face and vertex buffers (buffer_records.h) by its number. A corner goes
// through its instance's placement (rows of a 3 x 4 matrix; the identity
// for rooms) and the view-projection; its light is its own, or comes from its normal
// turned by the placement against a fixed light from above; the colour is
// the texel of its page (or white) times the light times the instance's
// tint. Texels of alpha 0 are discarded where the pass asks, by a program
// of its own: the other never discards, so that a software renderer tests
// depth before shading. A face of an animated texture takes its texels and
// page from its slot's words.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "buffer_records.h"
#include "gl_name.h"
#include "view_camera.h"

namespace world_render {

class WorldShader {
public:
    // Compiles and links in the current context; null with the compiler's
    // words in `error` when it cannot.
    static std::unique_ptr<WorldShader> Create(std::string* error);

    // Makes the program current (of the alpha test last set), with the
    // pages on texture unit 0. The setters set both programs' uniforms.
    void Use() const;
    void SetViewProjection(const Matrix4& matrix) const;
    void SetTextured(bool textured) const;
    // Makes current the program that discards texels of alpha 0 or the one
    // that does not.
    void SetAlphaTest(bool alphaTest);
    // Layers at or past this count are drawn without texture.
    void SetLayerCount(int layers) const;
    // Whether the draws that follow draw rectangles or triangles.
    void SetShape(FaceShape shape) const;

    void Forget() {
        for (Program& program : programs_) program.name.Forget();
    }

private:
    WorldShader() = default;

    struct Program {
        GlName name;
        GLint viewProjection = -1, textured = -1, layerCount = -1, cornersPerFace = -1;
    };
    Program programs_[2];  // without the alpha test, with it
    bool alphaTest_ = false;
};

// Binds the vertex and face buffers the shader pulls corners from, the
// first `vertexBytes` and `faceBytes` of each, and the animated textures'
// words (animated_texture_slots.h), which must not be empty.
void BindWorldBuffers(GLuint vertices, std::size_t vertexBytes, GLuint faces, std::size_t faceBytes, GLuint animated);
// Points its instance attributes (one record per instance) at
// InstanceRecord records in the bound GL_ARRAY_BUFFER.
void SetInstanceAttributes();
// The placement and tint of corners drawn without an instance array.
void SetNoInstance();

}  // namespace world_render
