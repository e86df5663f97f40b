#include "viewer.h"

#include <exception>
#include <iostream>
#include <string>

#include "level_view/level_view_window.h"
#include "level_view_link.h"
#include "main_form.h"
#include "main_unit.h"
#include "text_output/program_message.h"
#include "ui/application.h"
#include "ui/display.h"
#include "ui/exception_report.h"

int RunViewer(const char* fileToOpen, bool levelViewInFront,
              const std::optional<world_render::ViewCamera>& levelViewCamera) {
    std::string display;
    if (!ui::DisplayAvailable(&display)) {
        text_output::PrintError(std::cerr,
                                (display.empty() ? std::string("no display is set (DISPLAY is empty)")
                                                 : "cannot open the display \"" + display + "\"") +
                                    ": the viewer window needs one (--info, --render, --view and --thumbnail do not).");
        return 1;
    }
    InitializeMainUnit();
    ui::SetApplicationTitle("tr4scope");
    int status = 0;
    try {
        ui::Application application;
        TForm1 form;
        application.CreateForm(form);
        if (fileToOpen != nullptr) ui::RunGuarded([&] { form.OpenLevel(fileToOpen); });
        // After the open: any notice it gave was over the main window and
        // is answered before the level view comes up in front.
        if (levelViewInFront) {
            ShowLevelViewBeside(form);
            if (levelViewCamera && LevelView() != nullptr) LevelView()->View().SetCamera(*levelViewCamera);
        }
        application.Run();
    } catch (...) {
        // An exception that ended the program is a failure, whatever it was
        // (memory run out included): said on standard error too, in case
        // the box cannot be shown.
        status = 1;
        const std::exception_ptr error = std::current_exception();
        try {
            const std::string message = ui::ExceptionMessage(error);
            text_output::PrintError(std::cerr,
                                    "the viewer ended on an error: " +
                                        (message == "std::bad_alloc" ? std::string("out of memory") : message));
            ui::ShowExceptionReport(error);
        } catch (...) {
            // Nothing more can be said; the status says it.
        }
    }
    // Closed with the main window; here too when an exception ended it.
    CloseLevelView();
    FinalizeMainUnit();
    return status;
}
