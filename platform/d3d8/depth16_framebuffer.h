// The framebuffer a target draws into: an RGBA8 colour buffer and a 16-bit
// depth buffer, as the device's D3DFMT_D16 depth asks, whatever depth the
// window system would give. Call it with the target's context current.
#pragma once

#include <epoxy/gl.h>

class Depth16Framebuffer {
public:
    Depth16Framebuffer() = default;
    Depth16Framebuffer(const Depth16Framebuffer&) = delete;
    Depth16Framebuffer& operator=(const Depth16Framebuffer&) = delete;

    // Makes the buffers (again, at a new size) and binds the framebuffer;
    // false when GL cannot complete it. No area keeps 1x1 storage.
    bool Bind(int width, int height);
    // Copies the colour buffer to the window system's back buffer.
    void CopyToWindow();
    // Deletes the GL objects.
    void Delete();
    // Drops the names of GL objects that went with their context.
    void Forget();

private:
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {0, 0};
    int width_ = 0, height_ = 0;
};
