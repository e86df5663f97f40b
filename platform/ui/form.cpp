#include "ui/form.h"

#include <FL/Fl.H>

#include <cstring>
#include <string_view>
#include <utility>

#include "ui/dropped_files.h"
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
    Fl::remove_timeout(DropPosted, this);
    if (DefaultMessageBoxOwner() == this) SetDefaultMessageBoxOwner(nullptr);
}

void Form::Close() {
    if (!shown()) return;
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

bool Form::TakesDrops() const {
    return OnFilesDropped && active() && (Fl::modal() == nullptr || Fl::modal() == this);
}

int Form::handle(int event) {
    switch (event) {
        case FL_DND_ENTER:
        case FL_DND_DRAG:
        case FL_DND_RELEASE:
            // The form takes the drop itself, wherever it lands: an edit box
            // under the pointer would otherwise take a file's name as text.
            // The paste that follows a release goes to the widget below the
            // mouse, so that must be the form.
            if (!TakesDrops()) return 0;
            Fl::belowmouse(this);
            return 1;
        case FL_DND_LEAVE:
            return TakesDrops() ? 1 : Fl_Double_Window::handle(event);
        case FL_PASTE:
            if (!TakesDrops() || std::strcmp(Fl::event_clipboard_type(), Fl::clipboard_plain_text) != 0) break;
            droppedPaths_ =
                DroppedFilePaths(std::string_view(Fl::event_text(), static_cast<size_t>(Fl::event_length())));
            Fl::remove_timeout(DropPosted, this);  // a later drop replaces one not yet delivered
            if (!droppedPaths_.empty()) Fl::add_timeout(0.0, DropPosted, this);
            return 1;
        default:
            break;
    }
    return Fl_Double_Window::handle(event);
}

void Form::DropPosted(void* data) {
    Form* form = static_cast<Form*>(data);
    const std::vector<std::string> paths = std::move(form->droppedPaths_);
    form->droppedPaths_.clear();
    if (form->OnFilesDropped && form->shown()) RunGuarded([&] { form->OnFilesDropped(paths); });
}

void Form::CloseBoxPressed(Fl_Widget*, void* data) {
    // FLTK also sends Escape here; a form closes only from its close box.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    static_cast<Form*>(data)->Close();
}

}  // namespace ui
