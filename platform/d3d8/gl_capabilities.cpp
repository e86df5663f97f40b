/*
 * Probes GL once per process: the first query creates a throwaway surfaceless EGL context,
 * restores whatever was current and caches the result in a function-local static. If that context
 * cannot be made current, the formats stay unknown until NoteCurrentGlCapabilities reads them from
 * a device's context.
 */
#include "gl_capabilities.h"

#include <epoxy/gl.h>

#include "egl_context.h"

namespace {

void ReadFormats(GlCapabilities* found) {
    const int version = epoxy_gl_version();
    // BGRA and the packed pixel types are core from GL 1.2, which epoxy reports as 12.
    found->bgraTextures = version >= 12 || epoxy_has_gl_extension("GL_EXT_bgra");
    found->packed1555 = version >= 12 || epoxy_has_gl_extension("GL_EXT_packed_pixels");
    found->formatsKnown = true;
}

GlCapabilities& Capabilities() {
    static GlCapabilities capabilities = [] {
        GlCapabilities found;
        const EGLDisplay display = SurfacelessDisplay();
        const EGLContext context = CreateSurfacelessContext(display);
        if (context == EGL_NO_CONTEXT) return found;
        found.reachable = true;
        const EGLContext previousContext = eglGetCurrentContext();
        const EGLSurface previousDraw = eglGetCurrentSurface(EGL_DRAW);
        const EGLSurface previousRead = eglGetCurrentSurface(EGL_READ);
        if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE) {
            ReadFormats(&found);
            // The earlier binding is restored so that a caller's own context is not left detached.
            eglMakeCurrent(display, previousDraw, previousRead, previousContext);
        }
        eglDestroyContext(display, context);
        return found;
    }();
    return capabilities;
}

}  // namespace

const GlCapabilities& FoundGlCapabilities() {
    return Capabilities();
}

void NoteCurrentGlCapabilities() {
    GlCapabilities& capabilities = Capabilities();
    if (!capabilities.formatsKnown) ReadFormats(&capabilities);
}
