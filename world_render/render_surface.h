// The framebuffer a level view frame is drawn into: an RGBA8 colour buffer
// and a 32-bit float depth buffer (the renderer's reversed depth range
// wants the float). The window copies it to its own back buffer; headless
// pictures and the pointer's depth are read back from it. Use it with its
// context current.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gl_name.h"

namespace world_render {

class RenderSurface {
public:
    // Makes the buffers (again, at a new size) and binds the framebuffer
    // for drawing; false when GL cannot complete it. Sizes below 1 count as 1.
    bool Bind(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The colour buffer as 0xAARRGGBB words, top row first.
    std::vector<std::uint32_t> ReadColour();
    // The depth at pixel (x, y), y counted from the top; nothing outside
    // the surface.
    std::optional<float> ReadDepth(int x, int y);
    // The colour buffer scaled (smoothly) to fill width x height pixels of
    // the default framebuffer's back buffer.
    void ScaleToDefault(int width, int height);
    // The colour buffer scaled to fill `target`'s.
    void ScaleInto(const RenderSurface& target);

    // Drops the GL names: their context went with them.
    void Forget();

private:
    void ScaleTo(GLuint framebuffer, int width, int height);

    GlName framebuffer_, colour_, depth_;
    int width_ = 0, height_ = 0;
};

// Turns pixels read from GL (rows bottom to top) into rows top to bottom.
void FlipRows(std::vector<std::uint32_t>& pixels, int width, int height);

}  // namespace world_render
