/*
 * Turns an exception pointer into its message and shows it in a message box under the stored
 * application title, which lives in a function-local static.
 */
#include "ui/exception_report.h"

#include "ui/message_box.h"

namespace ui {
namespace {
std::string& Title() {
    static std::string title;
    return title;
}
}  // namespace

std::string ExceptionMessage(std::exception_ptr error) {
    try {
        // Rethrowing is the only way to inspect the stored exception's type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "";
    }
}

void ShowExceptionReport(std::exception_ptr error) {
    ShowMessageBox(ExceptionMessage(error), ApplicationTitle(), nullptr);
}

void SetApplicationTitle(const std::string& title) {
    Title() = title;
}
const std::string& ApplicationTitle() {
    return Title();
}

}  // namespace ui
