// Standard output written so that no failure passes for success: every
// write is checked, and a standard output that was closed when the program
// started is reported as such.
#pragma once

#include <string>

namespace text_output {

// Call first thing: a closed descriptor 0, 1 or 2 is opened on /dev/null,
// so that no file the program opens later takes its number (a picture or a
// level would otherwise receive what is meant for standard output). That
// standard output was closed is remembered for WriteStandardOutput.
void GuardStandardDescriptors();

// Writes the whole text to descriptor 1, unbuffered. False with the reason
// in `error` ("No space left on device", "standard output is closed").
bool WriteStandardOutput(const std::string& text, std::string* error);

}  // namespace text_output
