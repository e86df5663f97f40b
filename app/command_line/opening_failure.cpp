/*
 * Turns the exception being handled while a level is opened into a message. ReportOpeningFailure
 * prints that message and returns kExitCannotOpen.
 */
#include "app/command_line/opening_failure.h"

#include <exception>
#include <new>

#include "app/command_line/exit_codes.h"
#include "text_output/program_message.h"

namespace command_line {

std::string OpeningFailureMessage(const std::string& file) {
    try {
        // Rethrows the active exception to sort it by type. bad_alloc is caught first because it
        // also derives from std::exception.
        throw;
    } catch (const std::bad_alloc&) {
        return "Cannot open \"" + file + "\": it claims more memory than is available.";
    } catch (const std::exception& error) {
        return "Cannot open \"" + file + "\": " + error.what();
    }
}

int ReportOpeningFailure(const std::string& file, std::ostream& err) {
    text_output::PrintError(err, OpeningFailureMessage(file));
    return kExitCannotOpen;
}

}  // namespace command_line
