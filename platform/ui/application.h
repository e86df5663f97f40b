// The application object: creates the main form and runs the message loop.
// Each time the event queue runs empty the idle event fires; when its
// handler leaves Done true the loop sleeps until the next event arrives,
// so an idle application uses no processor time.
#pragma once

#include <functional>

namespace ui {

class Form;

class Application {
public:
    // Reads the regional number format (number_format.h) and turns the
    // toolkit's option files off (toolkit_options.h). The object made last
    // is the one CurrentApplication() gives.
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Idle event; Done starts true on every call.
    std::function<void(bool& done)> OnIdle;

    // Shows the form and waits until it is on screen (so its child windows
    // exist for a device to draw into), then fires its OnCreate event. The
    // first form made is the main form.
    // An exception from OnCreate propagates to the caller.
    void CreateForm(Form& form);

    // Runs the message loop until the main form is closed.
    void Run();

    // Handles every event already waiting, without firing the idle event.
    void ProcessMessages();
    // Fires the idle event once (exceptions are reported); returns Done.
    bool DoIdle();

private:
    bool MainFormOpen() const;

    Form* mainForm_ = nullptr;
};

// The application object of the program, null when there is none.
Application* CurrentApplication();

}  // namespace ui
