#include "app/command_line/opening_failure.h"

#include <exception>
#include <new>

#include "app/command_line/exit_codes.h"
#include "text_output/program_message.h"

namespace command_line {

int ReportOpeningFailure(const std::string& file, std::ostream& err) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        text_output::PrintError(err, "Cannot open \"" + file + "\": it claims more memory than is available.");
    } catch (const std::exception& error) {
        text_output::PrintError(err, "Cannot open \"" + file + "\": " + error.what());
    }
    return kExitCannotOpen;
}

}  // namespace command_line
