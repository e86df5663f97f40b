#include "offscreen_target.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "egl_context.h"

namespace {

class OffscreenTarget : public RenderTarget {
public:
    OffscreenTarget(EGLDisplay display, EGLContext context, int width, int height)
        : display_(display), context_(context), width_(width), height_(height) {}

    ~OffscreenTarget() override {
        if (MakeCurrent()) {
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteRenderbuffers(2, renderbuffers_);
        }
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }

    // Builds the colour and depth buffers; false when the framebuffer is
    // unusable. A target of no area keeps 1x1 storage so GL stays valid.
    bool CreateFramebuffer() {
        if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) return false;
        const int storageWidth = std::max(width_, 1), storageHeight = std::max(height_, 1);
        glGenRenderbuffers(2, renderbuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, storageWidth, storageHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, storageWidth, storageHeight);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    bool MakeCurrent() override {
        if (eglGetCurrentContext() == context_) return true;
        if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) return false;
        if (framebuffer_ != 0) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    int ClientWidth() const override { return width_; }
    int ClientHeight() const override { return height_; }
    bool CanPresent() const override { return width_ > 0 && height_ > 0; }
    // The frame stays in the framebuffer; the device keeps its copy.
    bool ShowFrame() override { return CanPresent(); }

private:
    EGLDisplay display_;
    EGLContext context_;
    int width_, height_;
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {0, 0};
};

}  // namespace

std::unique_ptr<RenderTarget> CreateOffscreenTarget(int width, int height) {
    if (width < 0 || height < 0) return nullptr;
    EGLDisplay display = SurfacelessDisplay();
    EGLContext context = CreateSurfacelessContext(display);
    if (context == EGL_NO_CONTEXT) return nullptr;
    auto target = std::make_unique<OffscreenTarget>(display, context, width, height);
    if (!target->CreateFramebuffer()) return nullptr;
    return target;
}
