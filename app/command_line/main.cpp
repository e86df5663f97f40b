// Program entry of tr4scope: the viewer window, or one of the headless
// modes (--info, --render) chosen on the command line.
#include <iostream>

#include "app/command_line/command_line_options.h"
#include "app/command_line/info_command.h"
#include "app/command_line/render_command.h"
#include "app/main_window/viewer.h"

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.run) {
        return parsed.exitCode;
    }
    const CommandLine& commandLine = parsed.commandLine;
    switch (commandLine.mode) {
        case RunMode::Viewer:
            return RunViewer(commandLine.file.empty() ? nullptr : commandLine.file.c_str());
        case RunMode::Info:
            return RunInfoCommand(commandLine.file, std::cout, std::cerr);
        case RunMode::Render:
            return RunRenderCommand(commandLine, std::cerr);
    }
    return kExitBadArguments;
}
