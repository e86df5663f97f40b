/*
 * Builds the level view's shading as two GL programs that share one vertex source and differ only
 * in whether the fragment stage discards texels of alpha 0, and binds the storage buffers and
 * instance attributes they read. The vertex stage takes each corner from six words per face: two
 * words of 16-bit corner indices, two of texel pairs, one with the page layer in its low half and
 * an animated slot in its high half, and one base vertex index. Create must run first. Each setter
 * then writes both programs' uniforms, so a switch through SetAlphaTest keeps the values last set.
 * BindWorldBuffers and either SetInstanceAttributes or SetNoInstance supply each draw's inputs.
 */
#include "world_shader.h"

#include <cstddef>
#include <string>
#include <utility>

#include "buffer_records.h"
#include "gl_program.h"

namespace world_render {

namespace {

// Locations match the layout(location) of row0 to row2 and tint in the vertex source; the three
// placement rows take 0, 1 and 2.
enum Attribute : GLuint {
    kRow0 = 0,  // kRow1, kRow2 follow
    kTint = 3,
};

// Each corner is pulled from the face and vertex buffers by its number,
// `cornersPerFace` (4 or 3) to a face.
const char* const kVertexSource = R"(#version 430 core
struct Vertex {
    float x, y, z;
    uint light;
};
layout(std430, binding = 0) readonly buffer Vertices { Vertex vertices[]; };
layout(std430, binding = 1) readonly buffer Faces { uint faceWords[]; };
// Four words an animated texture's slot: its texels and layer at this step.
layout(std430, binding = 2) readonly buffer Animated { uint animatedWords[]; };
layout(location = 0) in vec4 row0;
layout(location = 1) in vec4 row1;
layout(location = 2) in vec4 row2;
layout(location = 3) in vec4 tint;
uniform mat4 viewProjection;
uniform uint cornersPerFace;
out vec2 pagePoint;
flat out uint pageLayer;
out vec3 cornerLight;
// A fixed light from above and a little to the side (y grows downward),
// over an ambient part so that no face goes black.
const vec3 toLight = vec3(0.32, -0.84, 0.44);
const float ambient = 0.4;
const float diffuse = 0.6;
void main() {
    uint number = uint(gl_VertexID);
    // Division by constants, which compilers turn into shifts and
    // multiplications.
    uint face = cornersPerFace == 4u ? number / 4u : number / 3u;
    uint corner = number - face * cornersPerFace;
    uint at = face * 6u;
    uint shift = (corner & 1u) * 16u;
    uint index = (faceWords[at + (corner >> 1)] >> shift) & 0xFFFFu;
    uint texelWord = faceWords[at + 2u + (corner >> 1)];
    uint layerWord = faceWords[at + 4u];
    uint slot = layerWord >> 16;
    if (slot != 0u) {
        uint base = (slot - 1u) * 4u;
        texelWord = (corner >> 1) == 0u ? animatedWords[base] : animatedWords[base + (cornersPerFace == 4u ? 1u : 2u)];
        layerWord = animatedWords[base + 3u];
    }
    uint texel = (texelWord >> shift) & 0xFFFFu;
    Vertex vertex = vertices[faceWords[at + 5u] + index];

    vec4 own = vec4(vertex.x, vertex.y, vertex.z, 1.0);
    gl_Position = viewProjection * vec4(dot(row0, own), dot(row1, own), dot(row2, own), 1.0);
    // Page pixels to texture coordinates at the pixel's centre, so that a
    // region's edge never samples its neighbour.
    pagePoint = (vec2(float(texel & 0xFFu), float(texel >> 8)) + 0.5) / 256.0;
    pageLayer = layerWord & 0xFFFFu;
    vec4 light = unpackUnorm4x8(vertex.light);
    vec3 lit = light.rgb;
    if (light.a < 0.5) {
        vec3 normal = light.rgb * (255.0 / 127.0) - (128.0 / 127.0);
        vec3 turned = vec3(dot(row0.xyz, normal), dot(row1.xyz, normal), dot(row2.xyz, normal));
        float facing = length(turned) > 0.0 ? max(dot(normalize(turned), toLight), 0.0) : 0.0;
        lit = vec3(ambient + diffuse * facing);
    }
    cornerLight = lit * tint.rgb;
}
)";

// Two programs: one that discards texels of alpha 0, and one that cannot,
// whose depth test a software renderer makes before shading, so that the
// fragments nearer faces hide are never shaded.
const char* const kFragmentHead = R"(#version 430 core
)";
// Inserted between the version line and the body, since #version must open the source.
const char* const kAlphaTestLine = R"(#define ALPHA_TEST
)";
const char* const kFragmentBody = R"(
uniform sampler2DArray pages;
uniform bool textured;
uniform uint layerCount;
in vec2 pagePoint;
flat in uint pageLayer;
in vec3 cornerLight;
out vec4 colour;
void main() {
    vec4 texel = vec4(1.0);
    if (textured && pageLayer < layerCount) texel = texture(pages, vec3(pagePoint, float(pageLayer)));
#ifdef ALPHA_TEST
    if (texel.a == 0.0) discard;
#endif
    colour = vec4(texel.rgb * cornerLight, 1.0);
}
)";

// glVertexAttribPointer takes a byte offset into the bound array buffer in the form of a pointer.
const void* At(std::size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

}  // namespace

std::unique_ptr<WorldShader> WorldShader::Create(std::string* error) {
    std::unique_ptr<WorldShader> shader(new WorldShader);
    // The program without ALPHA_TEST goes to programs_[0] and the one with it to programs_[1], the
    // index Use picks; any failed link returns null at once.
    for (const bool alphaTest : {false, true}) {
        const std::string fragment =
            std::string(kFragmentHead) + (alphaTest ? kAlphaTestLine : "") + std::string(kFragmentBody);
        // A light word whose alpha byte is 127 or less holds a normal in rgb, byte b meaning (b -
        // 128) / 127, so 255 gives 1 and 128 gives 0; it is turned by the placement rows and lit
        // as 0.4 plus 0.6 times its facing of the fixed light.
        GlName linked = LinkProgram(kVertexSource, fragment.c_str(), error);
        if (!linked) return nullptr;
        Program& made = shader->programs_[alphaTest ? 1 : 0];
        made.name = std::move(linked);
        const GLuint program = made.name.get();
        made.viewProjection = glGetUniformLocation(program, "viewProjection");
        made.textured = glGetUniformLocation(program, "textured");
        made.layerCount = glGetUniformLocation(program, "layerCount");
        made.cornersPerFace = glGetUniformLocation(program, "cornersPerFace");
        // The sampler is set to texture unit 0 once here; nothing else in this file changes it.
        glProgramUniform1i(program, glGetUniformLocation(program, "pages"), 0);
    }
    return shader;
}

void WorldShader::Use() const {
    glUseProgram(programs_[alphaTest_ ? 1 : 0].name.get());
}

// Both programs get the matrix so that a later SetAlphaTest switch draws with the same view.
void WorldShader::SetViewProjection(const Matrix4& matrix) const {
    for (const Program& program : programs_)
        glProgramUniformMatrix4fv(program.name.get(), program.viewProjection, 1, GL_FALSE, matrix.data());
}

void WorldShader::SetTextured(bool textured) const {
    for (const Program& program : programs_) glProgramUniform1i(program.name.get(), program.textured, textured ? 1 : 0);
}

void WorldShader::SetAlphaTest(bool alphaTest) {
    // An unchanged value returns without touching GL state; otherwise the switch takes effect at
    // once through Use.
    if (alphaTest == alphaTest_) return;
    alphaTest_ = alphaTest;
    Use();
}

// Negative counts clamp to 0, which leaves every layer untextured, since the fragment stage
// samples only layers below this count.
void WorldShader::SetLayerCount(int layers) const {
    for (const Program& program : programs_)
        glProgramUniform1ui(program.name.get(), program.layerCount, static_cast<GLuint>(layers < 0 ? 0 : layers));
}

// cornersPerFace picks the divisor that splits gl_VertexID into face and corner: with 4, vertex 11
// is corner 3 of face 2, whose index is the high half of face word 13 (2 * 6 + 1) and whose texel
// is the high half of word 15.
void WorldShader::SetShape(FaceShape shape) const {
    for (const Program& program : programs_)
        glProgramUniform1ui(program.name.get(), program.cornersPerFace, static_cast<GLuint>(CornersOf(shape)));
}

void BindWorldBuffers(GLuint vertices, std::size_t vertexBytes, GLuint faces, std::size_t faceBytes, GLuint animated) {
    // Binding 2 takes the whole buffer; the shader reads it only for faces whose slot is non-zero,
    // slot s starting at word (s - 1) * 4.
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 2, animated);
    // A range of none is not bindable; an empty buffer is never read.
    if (vertexBytes > 0)
        glBindBufferRange(GL_SHADER_STORAGE_BUFFER, 0, vertices, 0, static_cast<GLsizeiptr>(vertexBytes));
    // Bindings 0 and 1 are the Vertices and Faces blocks; each vertex there is three floats and a
    // packed light word, 16 bytes.
    if (faceBytes > 0) glBindBufferRange(GL_SHADER_STORAGE_BUFFER, 1, faces, 0, static_cast<GLsizeiptr>(faceBytes));
}

void SetInstanceAttributes() {
    constexpr GLsizei stride = sizeof(InstanceRecord);
    // The placement rows are consecutive groups of four floats inside rows, read 0, 16 and 32
    // bytes past its offset.
    for (GLuint row = 0; row < 3; ++row) {
        glEnableVertexAttribArray(kRow0 + row);
        glVertexAttribPointer(kRow0 + row, 4, GL_FLOAT, GL_FALSE, stride,
                              At(offsetof(InstanceRecord, rows) + row * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance, not once per corner.
        glVertexAttribDivisor(kRow0 + row, 1);
    }
    glEnableVertexAttribArray(kTint);
    // The tint bytes are normalized, so 255 reads as 1.0 and leaves the light unchanged.
    glVertexAttribPointer(kTint, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, At(offsetof(InstanceRecord, tint)));
    glVertexAttribDivisor(kTint, 1);
}

// With the instance arrays disabled, these constant values apply: identity rows keep positions and
// normals as stored, and a white tint keeps the light as it is.
void SetNoInstance() {
    glVertexAttrib4f(kRow0, 1, 0, 0, 0);
    glVertexAttrib4f(kRow0 + 1, 0, 1, 0, 0);
    glVertexAttrib4f(kRow0 + 2, 0, 0, 1, 0);
    glVertexAttrib4f(kTint, 1, 1, 1, 1);
}

}  // namespace world_render
