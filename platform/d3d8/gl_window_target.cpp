#include "gl_window_target.h"

#include <FL/Enumerations.H>

GlWindowTarget::GlWindowTarget(int x, int y, int width, int height, const char* label)
    : Fl_Gl_Window(x, y, width, height, label) {
    mode(FL_RGB | FL_DOUBLE);
}

bool GlWindowTarget::MakeCurrent() {
    if (!shown()) return false;
    make_current();
    if (context() != lastContext_) {
        // FLTK made a new context (e.g. the window was mapped again).
        if (lastContext_ != nullptr) ++contextGeneration_;
        lastContext_ = context();
        framebuffer_.Forget();
    }
    return context() != nullptr && framebuffer_.Bind(w(), h());
}

bool GlWindowTarget::CanPresent() const {
    auto* self = const_cast<GlWindowTarget*>(this);  // FLTK's shown() is not const
    return self->shown() && visible_r() && w() > 0 && h() > 0;
}

bool GlWindowTarget::ShowFrame() {
    if (!CanPresent()) return false;
    framebuffer_.CopyToWindow();
    // Inside draw() FLTK swaps the buffers itself once draw() returns.
    if (!painting_) swap_buffers();
    return true;
}

void GlWindowTarget::hide() {
    // Hiding destroys the GL context; a device on this window must rebuild.
    Fl_Gl_Window::hide();
    ++contextGeneration_;
    lastContext_ = nullptr;
    framebuffer_.Forget();
}

void GlWindowTarget::draw() {
    if (!onPaint) return;
    painting_ = true;
    onPaint();
    painting_ = false;
}
