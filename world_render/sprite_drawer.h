// Draws sprites (buffer_records.h) as quads that face the viewer, with a
// shader program of their own: each sprite is an instance of four corners
// set out from its point along the picture's right and down, textured from
// the page array, texels of alpha 0 discarded, lit by its light. Depth is
// tested and written as for the world's faces. Keep its context current
// while calling it and when destroying it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "buffer_records.h"
#include "gl_name.h"
#include "view_camera.h"

namespace world_render {

class SpriteDrawer {
public:
    // Null with the reason in `error` when the program cannot be built.
    static std::unique_ptr<SpriteDrawer> Create(std::string* error);

    // Draws the `count` sprites at `sprites` in the bound framebuffer, with
    // the page array bound to texture unit 0 holding `layers` layers
    // (sprites on a layer past them are drawn white).
    void Draw(const SpriteRecord* sprites, std::size_t count, const Matrix4& viewProjection, const world::Vec3& right,
              const world::Vec3& down, bool textured, int layers);

    void Forget();

private:
    SpriteDrawer() = default;

    GlName program_, array_, buffer_;
    GLint viewProjection_ = -1, right_ = -1, down_ = -1, textured_ = -1, layerCount_ = -1;
};

}  // namespace world_render
