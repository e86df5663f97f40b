#include "render_panel.h"

#include "ui/controls.h"

RenderPanel::RenderPanel(ui::Form& form, Fl_Group& parent, int left, int top, int width, int height,
                         const char* caption)
    : GlWindowTarget(0, 0, width, height) {
    end();  // a window starts as the current group; nothing goes inside
    ui::PlaceInParent(parent, *this, left, top);
    set_visible();  // a child window: shown with its form
    copy_label(caption);
    onPaint = [&form] { form.PostPaint(); };
}

int RenderPanel::handle(int event) {
    if (ui::HandleMouseEvent(*this, event, mouse)) return 1;
    return GlWindowTarget::handle(event);
}
