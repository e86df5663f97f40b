#include "viewer.h"

#include <FL/Fl.H>

#include <exception>

#include "main_form.h"
#include "main_unit.h"
#include "ui/application.h"
#include "ui/exception_report.h"

int RunViewer(const char* fileToOpen) {
    InitializeMainUnit();
    ui::SetApplicationTitle("tr4scope");
    try {
        ui::Application application;
        TForm1 form;
        application.CreateForm(form);
        if (fileToOpen != nullptr) ui::RunGuarded([&] { form.OpenLevel(fileToOpen); });
        application.Run();
        // A loop ended by Terminate leaves the window open: close it, so
        // that its release runs.
        form.Close();
    } catch (...) {
        ui::ShowExceptionReport(std::current_exception());
    }
    FinalizeMainUnit();
    return 0;
}
