// What the level view's renderer needs of the current GL context: GLSL
// 4.30 shaders reading two storage buffers in the vertex stage, texture
// arrays and framebuffer objects, indirect multi-draws with a base
// instance (GL 4.3), and clip control for its reversed depth range (GL 4.5
// or ARB_clip_control). Mesa's llvmpipe has all of it.
#pragma once

#include <string>

namespace world_render {

// False with the reason in `error` when the current context falls short.
bool MeetsGlRequirements(std::string* error);

}  // namespace world_render
