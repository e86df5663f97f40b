/*
 * Prefixes each message with the program name, passes it through TerminalText and writes it as one
 * line to the given stream.
 */
#include "text_output/program_message.h"

#include <ostream>

#include "text_output/terminal_text.h"

namespace text_output {

void PrintError(std::ostream& err, const std::string& message) {
    err << "tr4scope: " << TerminalText(message) << '\n';
}

void PrintWarning(std::ostream& err, const std::string& message) {
    err << "tr4scope: warning: " << TerminalText(message) << '\n';
}

}  // namespace text_output
