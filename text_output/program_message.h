// The program's own lines on standard error: "tr4scope: " and the message,
// made safe for a terminal (file names in it may hold any bytes).
#pragma once

#include <iosfwd>
#include <string>

namespace text_output {

void PrintError(std::ostream& err, const std::string& message);
// The same, as "tr4scope: warning: ...".
void PrintWarning(std::ostream& err, const std::string& message);

}  // namespace text_output
