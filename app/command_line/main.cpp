// Program entry of tr4scope: the viewer window, or one of the headless
// commands (command_table.h) chosen on the command line.
#include <iostream>
#include <sstream>

#include "app/command_line/command_dispatch.h"
#include "app/command_line/exit_codes.h"
#include "text_output/program_message.h"
#include "text_output/standard_output.h"

int main(int argc, char** argv) {
    text_output::GuardStandardDescriptors();
    std::ostringstream helpOrVersion;
    const command_line::ParsedCommandLine parsed = command_line::ParseCommandLine(argc, argv, helpOrVersion, std::cerr);
    if (!parsed.run) {
        std::string error;
        if (!helpOrVersion.str().empty() && !text_output::WriteStandardOutput(helpOrVersion.str(), &error)) {
            text_output::PrintError(std::cerr, "cannot write to standard output: " + error);
            return command_line::kExitCannotOpen;
        }
        return parsed.exitCode;
    }
    return parsed.command(std::cerr);
}
