/*
 * Wraps an EGL surfaceless display and context. Create takes ownership of the context before
 * making it current, so the destructor destroys the context on any later failure. It checks the GL
 * requirements only once the context is current.
 */
#include "offscreen_context.h"

#include "gl_requirements.h"
#include "platform/egl/egl_context.h"

namespace world_render {

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* error) {
    EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        *error = "no EGL display without a window system (Mesa's surfaceless platform) is available";
        return nullptr;
    }
    EGLContext context = CreateSurfacelessContext(display);
    if (context == EGL_NO_CONTEXT) {
        *error = "no OpenGL context can be made without a window";
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> made(new OffscreenContext(display, context));
    if (!made->MakeCurrent()) {
        *error = "the OpenGL context cannot be made current";
        return nullptr;
    }
    if (!MeetsGlRequirements(error)) return nullptr;
    return made;
}

OffscreenContext::~OffscreenContext() {
    // Unbound first when current, so the context is not left current as it is destroyed.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

bool OffscreenContext::MakeCurrent() {
    if (eglGetCurrentContext() == context_) return true;
    // No surface is bound: the context draws only into framebuffer objects.
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace world_render
