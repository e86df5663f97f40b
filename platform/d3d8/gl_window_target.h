// A render target in the GUI: an FLTK OpenGL window (GLX, double buffered).
// Frames are drawn into a framebuffer object with a 16-bit depth buffer and
// copied to the window when shown. The application subclasses it for its 3D panel and
// overrides handle() for mouse events; FLTK's paint calls onPaint, where
// the application draws a frame. Show the window before creating a device
// on it (until then it has no GL context), and release the device before
// the window is deleted.
#pragma once

#include <functional>

#include <FL/Fl_Gl_Window.H>

#include "d3d8.h"
#include "depth16_framebuffer.h"

class GlWindowTarget : public Fl_Gl_Window, public RenderTarget {
public:
    GlWindowTarget(int x, int y, int width, int height, const char* label = nullptr);

    // Draws a frame when FLTK asks the window to paint itself.
    std::function<void()> onPaint;

    bool MakeCurrent() override;
    int ClientWidth() const override { return w(); }
    int ClientHeight() const override { return h(); }
    bool CanPresent() const override;
    bool ShowFrame() override;
    unsigned ContextGeneration() const override { return contextGeneration_; }

    void hide() override;

protected:
    void draw() override;

private:
    bool painting_ = false;
    unsigned contextGeneration_ = 0;
    GLContext lastContext_ = nullptr;
    Depth16Framebuffer framebuffer_;
};
