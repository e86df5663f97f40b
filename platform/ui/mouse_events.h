// Mouse events of a control: pointer moves (with or without buttons held)
// and button releases, in the control's own client coordinates, with the
// modifier keys and buttons that were down.
#pragma once

#include <functional>

class Fl_Widget;

namespace ui {

enum ShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
};

struct ShiftState {
    unsigned flags = 0;
    bool Contains(ShiftFlag flag) const { return (flags & flag) != 0; }
};

enum class MouseButton { mbLeft, mbRight, mbMiddle };

// From FLTK's event state word (Fl::event_state()).
ShiftState ShiftStateFromFltk(int eventState);

struct MouseEvents {
    std::function<void(ShiftState shift, int x, int y)> OnMouseMove;
    std::function<void(MouseButton button, ShiftState shift, int x, int y)> OnMouseUp;
};

// For a control's handle(): turns FLTK's mouse events into the two events
// above, with coordinates relative to the control (handler exceptions are
// reported). Returns 1 when it took the event.
int HandleMouseEvent(Fl_Widget& control, int event, const MouseEvents& events);

}  // namespace ui
