/*
 * Draws sprites as viewer-facing quads by instancing: each SpriteRecord is one instance, and the
 * vertex shader builds that instance's four strip corners from gl_VertexID, the camera's right and
 * down vectors, the record's quad extents and its page region. Create links the program, caches
 * its uniform locations, fixes the page sampler to texture unit 0 and builds a vertex array whose
 * attributes all read one interleaved buffer once per instance. Draw refills that buffer from the
 * caller's records, sets the uniforms and the depth state, then draws four vertices per instance.
 */
#include "sprite_drawer.h"

#include <cstddef>
#include <utility>

#include "gl_program.h"

namespace world_render {

namespace {

// These values must match the layout(location = N) qualifiers in kVertexSource; changing one side
// alone breaks the binding.
enum Attribute : GLuint { kPoint = 0, kQuad = 1, kRegion = 2, kLayer = 3, kLight = 4 };

// Corners 0 to 3 as a strip: left top, right top, left bottom, right
// bottom. Texture coordinates run to the region's edges.
const char* const kVertexSource = R"(#version 430 core
layout(location = 0) in vec3 point;
layout(location = 1) in vec4 quad;
layout(location = 2) in vec4 region;
layout(location = 3) in uint layer;
layout(location = 4) in vec4 light;
uniform mat4 viewProjection;
uniform vec3 right;
uniform vec3 down;
out vec2 pagePoint;
flat out uint pageLayer;
out vec3 spriteLight;
void main() {
    bool rightSide = (gl_VertexID & 1) != 0, bottomSide = (gl_VertexID & 2) != 0;
    vec3 at = point + right * (rightSide ? quad.z : quad.x) + down * (bottomSide ? quad.w : quad.y);
    gl_Position = viewProjection * vec4(at, 1.0);
    pagePoint = (region.xy + vec2(rightSide ? region.z : 0.0, bottomSide ? region.w : 0.0)) / 256.0;
    pageLayer = layer;
    spriteLight = light.rgb;
}
)";

// A sprite that is untextured, or whose layer is at or past layerCount, samples white, so only its
// light colours it; a texel of alpha 0 is discarded so it writes no depth, and the output alpha is
// always 1.
const char* const kFragmentSource = R"(#version 430 core
uniform sampler2DArray pages;
uniform bool textured;
uniform uint layerCount;
in vec2 pagePoint;
flat in uint pageLayer;
in vec3 spriteLight;
out vec4 colour;
void main() {
    vec4 texel = vec4(1.0);
    if (textured && pageLayer < layerCount) texel = texture(pages, vec3(pagePoint, float(pageLayer)));
    if (texel.a == 0.0) discard;
    colour = vec4(texel.rgb * spriteLight, 1.0);
}
)";

// With a buffer bound, GL takes attribute offsets in the pointer argument, so byte offsets into
// SpriteRecord are passed as pointers.
const void* At(std::size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

}  // namespace

std::unique_ptr<SpriteDrawer> SpriteDrawer::Create(std::string* error) {
    GlName program = LinkProgram(kVertexSource, kFragmentSource, error);
    if (!program) return nullptr;
    std::unique_ptr<SpriteDrawer> drawer(new SpriteDrawer);
    drawer->program_ = std::move(program);
    const GLuint name = drawer->program_.get();
    drawer->viewProjection_ = glGetUniformLocation(name, "viewProjection");
    drawer->right_ = glGetUniformLocation(name, "right");
    drawer->down_ = glGetUniformLocation(name, "down");
    drawer->textured_ = glGetUniformLocation(name, "textured");
    drawer->layerCount_ = glGetUniformLocation(name, "layerCount");
    // glUniform sets values on the program in use, so the program is bound before the sampler is
    // pointed at unit 0.
    glUseProgram(name);
    glUniform1i(glGetUniformLocation(name, "pages"), 0);

    drawer->array_ = MakeGlName(GlKind::VertexArray);
    drawer->buffer_ = MakeGlName(GlKind::Buffer);
    // The vertex array is bound before the buffer, because each attribute pointer call records the
    // buffer bound to GL_ARRAY_BUFFER at that moment as its source.
    glBindVertexArray(drawer->array_.get());
    glBindBuffer(GL_ARRAY_BUFFER, drawer->buffer_.get());
    constexpr GLsizei stride = sizeof(SpriteRecord);
    const auto floats = [&](GLuint attribute, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, count, GL_FLOAT, GL_FALSE, stride, At(offset));
        // A divisor of 1 advances the attribute once per instance, so all four corners of a sprite
        // read the same record.
        glVertexAttribDivisor(attribute, 1);
    };
    floats(kPoint, 3, offsetof(SpriteRecord, point));
    floats(kQuad, 4, offsetof(SpriteRecord, quad));
    floats(kRegion, 4, offsetof(SpriteRecord, region));
    glEnableVertexAttribArray(kLayer);
    glVertexAttribIPointer(kLayer, 1, GL_UNSIGNED_INT, stride, At(offsetof(SpriteRecord, layer)));
    glVertexAttribDivisor(kLayer, 1);
    glEnableVertexAttribArray(kLight);
    // Normalized unsigned bytes reach the shader as 0..1, so a byte of 255 becomes 1.0.
    glVertexAttribPointer(kLight, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, At(offsetof(SpriteRecord, light)));
    glVertexAttribDivisor(kLight, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return drawer;
}

void SpriteDrawer::Draw(const SpriteRecord* sprites, std::size_t count, const Matrix4& viewProjection,
                        const world::Vec3& right, const world::Vec3& down, bool textured, int layers) {
    // An empty batch returns before uploading or touching any GL state.
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    // The buffer storage is replaced on each call, so the records are needed only for the duration
    // of the call.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(SpriteRecord)), sprites, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(program_.get());
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.data());
    glUniform3f(right_, right.x, right.y, right.z);
    glUniform3f(down_, down.x, down.y, down.z);
    glUniform1i(textured_, textured ? 1 : 0);
    // A negative layer count clamps to 0, which draws every sprite white.
    glUniform1ui(layerCount_, static_cast<GLuint>(layers < 0 ? 0 : layers));
    // A quad faces the viewer whichever way its corners turn.
    glDisable(GL_CULL_FACE);
    // Blending is off and depth is written, so sprites are cut out by the shader's discard rather
    // than blended.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(array_.get());
    // Vertices 0 to 3 in strip order give the left top, right top, left bottom and right bottom
    // corners that the shader derives from gl_VertexID.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

void SpriteDrawer::Forget() {
    program_.Forget();
    array_.Forget();
    buffer_.Forget();
}

}  // namespace world_render
