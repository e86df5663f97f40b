/*
 * Turns FLTK's raw mouse events into a control's move and release callbacks. HandleMouseEvent
 * claims push, leave, enter, move, drag and release. It reads the pointer and the modifier word
 * from FLTK's global event state, shifts the position into the control's coordinates with LocalX
 * and LocalY, and runs each callback under RunGuarded. It must run inside the control's handle(),
 * while the event is still current.
 */
#include "ui/mouse_events.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>

#include "ui/exception_report.h"

namespace ui {

// Each listed FLTK modifier or button bit sets one ShiftFlag and any other bit is dropped, so
// FL_SHIFT|FL_BUTTON3 gives ssShift|ssRight.
ShiftState ShiftStateFromFltk(int eventState) {
    ShiftState shift;
    if (eventState & FL_SHIFT) shift.flags |= ssShift;
    if (eventState & FL_ALT) shift.flags |= ssAlt;
    if (eventState & FL_CTRL) shift.flags |= ssCtrl;
    if (eventState & FL_BUTTON1) shift.flags |= ssLeft;
    if (eventState & FL_BUTTON2) shift.flags |= ssMiddle;
    if (eventState & FL_BUTTON3) shift.flags |= ssRight;
    return shift;
}

namespace {

// FLTK reports positions relative to the window; a child window is its own.
int LocalX(Fl_Widget& control) {
    // A plain widget at x 40 with the pointer at window x 55 gets 15; a window gets the event x
    // unchanged.
    return Fl::event_x() - (control.as_window() ? 0 : control.x());
}
int LocalY(Fl_Widget& control) {
    return Fl::event_y() - (control.as_window() ? 0 : control.y());
}

}  // namespace

int HandleMouseEvent(Fl_Widget& control, int event, const MouseEvents& events) {
    switch (event) {
        case FL_LEAVE:
            return 1;
        case FL_PUSH:
            return 1;   // so that FL_DRAG and FL_RELEASE come to this control
        case FL_ENTER:  // the pointer's first move over the control
        case FL_MOVE:
        case FL_DRAG:
            if (events.OnMouseMove) {
                const ShiftState shift = ShiftStateFromFltk(Fl::event_state());
                const int x = LocalX(control);
                const int y = LocalY(control);
                RunGuarded([&] { events.OnMouseMove(shift, x, y); });
            }
            return 1;
        case FL_RELEASE:
            if (events.OnMouseUp) {
                // Any button other than right or middle is reported as left.
                const int button = Fl::event_button();
                const MouseButton which = button == FL_RIGHT_MOUSE    ? MouseButton::mbRight
                                          : button == FL_MIDDLE_MOUSE ? MouseButton::mbMiddle
                                                                      : MouseButton::mbLeft;
                const ShiftState shift = ShiftStateFromFltk(Fl::event_state());
                const int x = LocalX(control);
                const int y = LocalY(control);
                RunGuarded([&] { events.OnMouseUp(which, shift, x, y); });
            }
            return 1;
        default:
            return 0;
    }
}

}  // namespace ui
