/*
 * Tracks the newest Application in a file-wide pointer, makes the first form given to CreateForm
 * the main form and the default message box owner, and runs the event loop. Run handles waiting
 * events first and fires the idle handler only when none are ready. It sleeps in Fl::wait only
 * when that handler leaves done true, and it stops once the main form is no longer shown.
 */
#include "ui/application.h"

#include <FL/Fl.H>

#include "ui/exception_report.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/number_format.h"
#include "ui/toolkit_options.h"

namespace ui {

namespace {
Application* current = nullptr;
}

Application* CurrentApplication() {
    return current;
}

Application::Application() {
    UseDefaultToolkitOptions();
    LoadRegionalNumberFormat();
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
    if (mainForm_ != nullptr && DefaultMessageBoxOwner() == mainForm_) SetDefaultMessageBoxOwner(nullptr);
}

void Application::CreateForm(Form& form) {
    if (mainForm_ == nullptr) {
        mainForm_ = &form;
        SetDefaultMessageBoxOwner(&form);
    }
    form.show();
    form.wait_for_expose();
    Fl::flush();
    form.Created();
}

bool Application::MainFormOpen() const {
    return mainForm_ != nullptr && mainForm_->shown();
}

void Application::ProcessMessages() {
    while (Fl::ready()) Fl::check();
}

bool Application::DoIdle() {
    bool done = true;
    if (OnIdle) RunGuarded([&] { OnIdle(done); });
    return done;
}

void Application::Run() {
    while (MainFormOpen()) {
        if (Fl::ready()) {
            Fl::check();
            continue;
        }
        const bool done = DoIdle();
        // The idle handler may have closed the main form, so the loop ends here rather than
        // waiting for another event.
        if (!MainFormOpen()) break;
        if (done) {
            Fl::wait();
        } else {
            Fl::check();
        }
    }
}

}  // namespace ui
