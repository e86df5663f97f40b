/*
 * Builds a double-buffered top-level window with a client group below a fixed-height menu strip,
 * and sends every event to its FileDrops member first. draw does not call OnPaint itself; it posts
 * a zero-delay timeout whose callback runs the handler after FLTK's drawing, and paintPosted_
 * merges repeated requests into one. The close box and code both go through Close, so OnClose can
 * keep the form open.
 */
#include "ui/form.h"

#include <FL/Fl.H>

#include <optional>

#include "ui/exception_report.h"
#include "ui/message_box.h"

namespace ui {

Form::Form(int left, int top, int width, int height, const char* caption)
    : Fl_Double_Window(left, top, width, height), client_(0, MenuBarHeight, width, height - MenuBarHeight) {
    copy_label(caption);
    // Controls are anchored to the top-left corner: the client area grows
    // with the window, its children neither move nor stretch.
    client_.end();
    client_.resizable(nullptr);
    resizable(&client_);
    end();
    callback(CloseBoxPressed, this);
}

Form::~Form() {
    Fl::remove_timeout(PaintPosted, this);
    // Clears the default message box owner if it still points here, so no later box deactivates a
    // destroyed window.
    if (DefaultMessageBoxOwner() == this) SetDefaultMessageBoxOwner(nullptr);
}

void Form::Close() {
    if (!shown()) return;
    // Hide is the default, so a form with no OnClose, or whose handler throws before changing the
    // action, still closes.
    CloseAction action = CloseAction::Hide;
    if (OnClose) RunGuarded([&] { OnClose(action); });
    if (action != CloseAction::None) hide();
}

void Form::SetBusy(bool busy) {
    busy_ = busy;
    cursor(busy ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT);
    Fl::flush();
}

void Form::Created() {
    if (created_) return;
    created_ = true;
    if (OnCreate) OnCreate();
}

void Form::draw() {
    Fl_Double_Window::draw();
    PostPaint();
}

void Form::PostPaint() {
    if (OnPaint && !paintPosted_) {
        paintPosted_ = true;
        Fl::add_timeout(0.0, PaintPosted, this);
    }
}

void Form::PaintPosted(void* data) {
    Form* form = static_cast<Form*>(data);
    form->paintPosted_ = false;
    if (form->OnPaint && form->shown()) RunGuarded(form->OnPaint);
}

int Form::handle(int event) {
    if (const std::optional<int> answer = drops_.Handle(event)) return *answer;
    return Fl_Double_Window::handle(event);
}

void Form::CloseBoxPressed(Fl_Widget*, void* data) {
    // FLTK also sends Escape here; a form closes only from its close box.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    static_cast<Form*>(data)->Close();
}

}  // namespace ui
