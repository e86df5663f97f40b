// A GL context without a window for the level view's headless pictures:
// EGL surfaceless on Mesa, sharing the process's display with the device
// layer's offscreen targets. It has no default framebuffer; the picture is
// drawn into a RenderSurface.
#pragma once

#include <epoxy/egl.h>

#include <memory>
#include <string>

namespace world_render {

class OffscreenContext {
public:
    // Null with the reason in `error` when no context can be had (no EGL,
    // no surfaceless platform, or a GL below what the renderer needs).
    static std::unique_ptr<OffscreenContext> Create(std::string* error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool MakeCurrent();

private:
    OffscreenContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}

    EGLDisplay display_;
    EGLContext context_;
};

}  // namespace world_render
