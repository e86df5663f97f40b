/*
 * Makes a render target with no window: a surfaceless EGL context with no config that draws into a
 * framebuffer object of fixed size. CreateOffscreenTarget builds the context, then binds the
 * framebuffer with that context current. MakeCurrent binds the framebuffer again whenever the
 * context is switched back to. The destructor deletes the framebuffer before it destroys the
 * context.
 */
#include "offscreen_target.h"

#include <epoxy/gl.h>

#include "depth16_framebuffer.h"
#include "egl_context.h"

namespace {

class OffscreenTarget : public RenderTarget {
public:
    OffscreenTarget(EGLDisplay display, EGLContext context, int width, int height)
        : display_(display), context_(context), width_(width), height_(height) {}

    ~OffscreenTarget() override {
        if (MakeCurrent()) framebuffer_.Delete();
        // The context is released first so that eglDestroyContext is not called on a context that
        // is still current.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }

    // Builds the colour and depth buffers; false when the framebuffer is
    // unusable.
    bool CreateFramebuffer() {
        if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) return false;
        return framebuffer_.Bind(width_, height_);
    }

    bool MakeCurrent() override {
        // The context is already current, so the framebuffer is taken as still bound and no GL
        // call is made.
        if (eglGetCurrentContext() == context_) return true;
        if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) return false;
        return framebuffer_.Bind(width_, height_);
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
    Depth16Framebuffer framebuffer_;
};

}  // namespace

std::unique_ptr<RenderTarget> CreateOffscreenTarget(int width, int height) {
    // A width or height of zero is allowed: the target is made, but CanPresent stays false.
    if (width < 0 || height < 0) return nullptr;
    EGLDisplay display = SurfacelessDisplay();
    EGLContext context = CreateSurfacelessContext(display);
    if (context == EGL_NO_CONTEXT) return nullptr;
    auto target = std::make_unique<OffscreenTarget>(display, context, width, height);
    if (!target->CreateFramebuffer()) return nullptr;
    return target;
}
