// The standard exception report: an exception that escapes an event
// handler is shown in a message box with its message, and the program
// goes on. A thrown value that is not an exception shows the message "".
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace ui {

// Message shown for the exception: what() for std::exception, "" otherwise.
std::string ExceptionMessage(std::exception_ptr error);

// Shows the report for the exception in a message box captioned with the
// application title.
void ShowExceptionReport(std::exception_ptr error);

void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

// Runs an event handler; whatever it throws is reported, not propagated.
template <class Handler>
void RunGuarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ShowExceptionReport(std::current_exception());
    }
}

}  // namespace ui
