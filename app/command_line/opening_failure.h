#pragma once
// The message and exit code of a command whose opening of a level threw.
#include <ostream>
#include <string>

namespace command_line {

// Called inside a catch block: names `file` and the reason of the exception
// being handled (memory that cannot be had, or any std::exception) and
// returns the exit code of a level that cannot be opened. Exceptions of
// other types are thrown on.
int ReportOpeningFailure(const std::string& file, std::ostream& err);
// The same message, unsaid: for a line of its own.
std::string OpeningFailureMessage(const std::string& file);

}  // namespace command_line
