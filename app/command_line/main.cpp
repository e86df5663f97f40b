// Program entry of tr4scope: the viewer window, or one of the headless
// modes (--info, --render) chosen on the command line.
#include <iostream>

#include "app/command_line/command_line_options.h"

#ifdef TR4_HAVE_HEADLESS
#include "app/command_line/info_command.h"
#include "app/command_line/render_command.h"
#endif
#ifdef TR4_HAVE_VIEWER
#include "app/main_window/viewer.h"
#endif

namespace {

int StartViewer(const CommandLine& commandLine) {
#ifdef TR4_HAVE_VIEWER
    return RunViewer(commandLine.file.empty() ? nullptr : commandLine.file.c_str());
#else
    (void)commandLine;
    std::cerr << "tr4scope: this build has no viewer window; use --info or --render\n";
    return kExitBadArguments;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.run) {
        return parsed.exitCode;
    }
    const CommandLine& commandLine = parsed.commandLine;
    switch (commandLine.mode) {
        case RunMode::Viewer:
            return StartViewer(commandLine);
#ifdef TR4_HAVE_HEADLESS
        case RunMode::Info:
            return RunInfoCommand(commandLine.file, std::cout, std::cerr);
        case RunMode::Render:
            return RunRenderCommand(commandLine, std::cerr);
#else
        case RunMode::Info:
        case RunMode::Render:
            std::cerr << "tr4scope: this build has no level reader\n";
            return kExitBadArguments;
#endif
    }
    return kExitBadArguments;
}
