#include "viewer.h"

#include <exception>
#include <iostream>
#include <string>

#include "level_view_link.h"
#include "main_form.h"
#include "main_unit.h"
#include "text_output/program_message.h"
#include "ui/application.h"
#include "ui/display.h"
#include "ui/exception_report.h"

int RunViewer(const char* fileToOpen) {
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
    try {
        ui::Application application;
        TForm1 form;
        application.CreateForm(form);
        if (fileToOpen != nullptr) ui::RunGuarded([&] { form.OpenLevel(fileToOpen); });
        application.Run();
    } catch (...) {
        ui::ShowExceptionReport(std::current_exception());
    }
    // Closed with the main window; here too when an exception ended it.
    CloseLevelView();
    FinalizeMainUnit();
    return 0;
}
