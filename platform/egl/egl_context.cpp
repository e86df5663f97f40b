/*
 * Opens Mesa's surfaceless EGL display once per process and makes desktop GL compatibility
 * contexts on it with no config or surface. The display is refused unless EGL offers the platform
 * extensions before it is initialised, and support for configless and surfaceless contexts after.
 */
#include "egl_context.h"

namespace {

EGLDisplay OpenDisplay() {
    // Client extensions are queried with EGL_NO_DISPLAY because they are needed before any display
    // exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") ||
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base"))
        return EGL_NO_DISPLAY;
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return EGL_NO_DISPLAY;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return EGL_NO_DISPLAY;
    if (!epoxy_has_egl_extension(display, "EGL_KHR_no_config_context") &&
        !epoxy_has_egl_extension(display, "EGL_MESA_configless_context"))
        return EGL_NO_DISPLAY;
    if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context")) return EGL_NO_DISPLAY;
    return display;
}

}  // namespace

EGLDisplay SurfacelessDisplay() {
    // Opened once and kept for the whole run: Mesa's set-up is costly and
    // every offscreen target shares it.
    static const EGLDisplay display = OpenDisplay();
    return display;
}

EGLContext CreateSurfacelessContext(EGLDisplay display) {
    // eglBindAPI selects desktop GL for contexts this thread creates; EGL otherwise defaults to
    // OpenGL ES.
    if (display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_API)) return EGL_NO_CONTEXT;
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                 EGL_NONE};
    return eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
}
