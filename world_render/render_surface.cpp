/*
 * Owns an offscreen framebuffer with colour and depth renderbuffers, remade only when Bind is
 * asked for a new size. ReadColour and ReadDepth turn GL's bottom-up rows into top-down ones.
 * ScaleTo blits the colour into another framebuffer and then rebinds this one, so drawing carries
 * on here. Forget drops the names and the size together.
 */
#include "render_surface.h"

#include <algorithm>

namespace world_render {

bool RenderSurface::Bind(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Same size as before: only rebinds, keeping the storage.
    if (framebuffer_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
        return true;
    }
    // Names are made once; later sizes reuse them and only reallocate storage.
    if (!framebuffer_) {
        framebuffer_ = MakeGlName(GlKind::Framebuffer);
        colour_ = MakeGlName(GlKind::Renderbuffer);
        depth_ = MakeGlName(GlKind::Renderbuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    // The size is kept even when the framebuffer turns out incomplete.
    width_ = width;
    height_ = height;
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

std::vector<std::uint32_t> RenderSurface::ReadColour() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // Before any Bind, or after Forget, the size is 0 x 0 and the vector is empty.
    if (!framebuffer_ || pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // BGRA bytes in memory are 0xAARRGGBB words on a little-endian machine.
    glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    FlipRows(pixels, width_, height_);
    return pixels;
}

void FlipRows(std::vector<std::uint32_t>& pixels, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width);
    // Swaps row pairs inward from both ends until they meet; with height 3 only rows 0 and 2 swap
    // and the middle row stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
}

std::optional<float> RenderSurface::ReadDepth(int x, int y) {
    if (!framebuffer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return std::nullopt;
    float depth = 0.0f;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
    // GL counts rows from the bottom: on a 480-row surface, y = 0 reads GL row 479.
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

void RenderSurface::ScaleToDefault(int width, int height) {
    ScaleTo(0, width, height);
}

void RenderSurface::ScaleInto(const RenderSurface& target) {
    ScaleTo(target.framebuffer_.get(), target.width_, target.height_);
}

void RenderSurface::ScaleTo(GLuint framebuffer, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    const bool same = width == width_ && height == height_;
    // Nearest when the sizes match, giving an exact copy; linear when scaling.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    // Rebinds this surface for both reading and drawing, so later draws land here and not in the
    // target.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
}

void RenderSurface::Forget() {
    framebuffer_.Forget();
    colour_.Forget();
    depth_.Forget();
    width_ = height_ = 0;
}

}  // namespace world_render
