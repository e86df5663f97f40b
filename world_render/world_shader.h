// The level view's one shader program: corners through the view and
// projection; the texel of the corner's page (or white) times the
// corner's light; texels of alpha 0 discarded where the pass asks.
#pragma once

#include <memory>
#include <string>

#include "gl_name.h"
#include "view_camera.h"

class WorldShader {
public:
    // Compiles and links in the current context; null with the compiler's
    // words in `error` when it cannot.
    static std::unique_ptr<WorldShader> Create(std::string* error);

    // Makes the program current, with the pages on texture unit 0.
    void Use() const;
    void SetViewProjection(const Matrix4& matrix) const;
    void SetTextured(bool textured) const;
    void SetAlphaTest(bool alphaTest) const;
    // Layers at or past this count are drawn without texture.
    void SetLayerCount(int layers) const;

    void Forget() { program_.Forget(); }

private:
    WorldShader() = default;

    GlName program_;
    GLint viewProjection_ = -1, textured_ = -1, alphaTest_ = -1, layerCount_ = -1;
};

// Attribute locations of WorldVertex's fields.
enum WorldAttribute : GLuint { kPositionAttribute = 0, kTexelAttribute = 1, kLayerAttribute = 2, kLightAttribute = 3 };
