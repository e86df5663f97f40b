#include "world_shader.h"

#include <vector>

namespace {

const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in uvec2 texel;
layout(location = 2) in uint layer;
layout(location = 3) in vec4 light;
uniform mat4 viewProjection;
out vec2 pagePoint;
flat out uint pageLayer;
out vec3 cornerLight;
void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
    // Page pixels to texture coordinates at the pixel's centre, so that a
    // region's edge never samples its neighbour.
    pagePoint = (vec2(texel) + 0.5) / 256.0;
    pageLayer = layer;
    cornerLight = light.rgb;
}
)";

const char* const kFragmentSource = R"(#version 330 core
uniform sampler2DArray pages;
uniform bool textured;
uniform bool alphaTest;
uniform uint layerCount;
in vec2 pagePoint;
flat in uint pageLayer;
in vec3 cornerLight;
out vec4 colour;
void main() {
    vec4 texel = vec4(1.0);
    if (textured && pageLayer < layerCount) texel = texture(pages, vec3(pagePoint, float(pageLayer)));
    if (alphaTest && texel.a == 0.0) discard;
    colour = vec4(texel.rgb * cornerLight, 1.0);
}
)";

GlName Compile(GLenum stage, const char* source, std::string* error) {
    GlName shader(GlKind::Shader, glCreateShader(stage));
    glShaderSource(shader.get(), 1, &source, nullptr);
    glCompileShader(shader.get());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader.get(), static_cast<GLsizei>(log.size()), nullptr, log.data());
    *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    return GlName();
}

}  // namespace

std::unique_ptr<WorldShader> WorldShader::Create(std::string* error) {
    GlName vertex = Compile(GL_VERTEX_SHADER, kVertexSource, error);
    if (!vertex) return nullptr;
    GlName fragment = Compile(GL_FRAGMENT_SHADER, kFragmentSource, error);
    if (!fragment) return nullptr;
    std::unique_ptr<WorldShader> shader(new WorldShader);
    shader->program_ = MakeGlName(GlKind::Program);
    const GLuint program = shader->program_.get();
    glAttachShader(program, vertex.get());
    glAttachShader(program, fragment.get());
    glLinkProgram(program);
    glDetachShader(program, vertex.get());
    glDetachShader(program, fragment.get());
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = "";
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        *error = std::string("shader program: ") + log;
        return nullptr;
    }
    shader->viewProjection_ = glGetUniformLocation(program, "viewProjection");
    shader->textured_ = glGetUniformLocation(program, "textured");
    shader->alphaTest_ = glGetUniformLocation(program, "alphaTest");
    shader->layerCount_ = glGetUniformLocation(program, "layerCount");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "pages"), 0);
    return shader;
}

void WorldShader::Use() const {
    glUseProgram(program_.get());
}

void WorldShader::SetViewProjection(const Matrix4& matrix) const {
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, matrix.data());
}

void WorldShader::SetTextured(bool textured) const {
    glUniform1i(textured_, textured ? 1 : 0);
}

void WorldShader::SetAlphaTest(bool alphaTest) const {
    glUniform1i(alphaTest_, alphaTest ? 1 : 0);
}

void WorldShader::SetLayerCount(int layers) const {
    glUniform1ui(layerCount_, static_cast<GLuint>(layers < 0 ? 0 : layers));
}
