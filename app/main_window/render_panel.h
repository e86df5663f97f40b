// The 3D panel: a child GL window the device draws into, reporting the
// mouse over it. When the system asks it to repaint it asks its form for a
// paint, which draws a whole frame outside FLTK's drawing.
#pragma once

#include <FL/Fl_Group.H>

#include "platform/d3d8/gl_window_target.h"
#include "ui/form.h"
#include "ui/mouse_events.h"

class RenderPanel : public GlWindowTarget {
public:
    RenderPanel(ui::Form& form, Fl_Group& parent, int left, int top, int width, int height, const char* caption);

    ui::MouseEvents mouse;

protected:
    int handle(int event) override;
};
