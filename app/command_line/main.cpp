// Program entry of tr4scope: the viewer window, or one of the headless
// modes (--info, --render, --view, --thumbnail, the exports) chosen on the
// command line.
#include <iostream>
#include <sstream>

#include "app/command_line/command_line_options.h"
#include "app/command_line/export_command.h"
#include "app/command_line/folder_export_command.h"
#include "app/command_line/info_command.h"
#include "app/command_line/render_command.h"
#include "app/command_line/thumbnail_command.h"
#include "app/command_line/view_command.h"
#include "app/main_window/viewer.h"
#include "app/text_output/program_message.h"
#include "app/text_output/standard_output.h"

int main(int argc, char** argv) {
    GuardStandardDescriptors();
    std::ostringstream helpOrVersion;
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv, helpOrVersion, std::cerr);
    if (!parsed.run) {
        std::string error;
        if (!helpOrVersion.str().empty() && !WriteStandardOutput(helpOrVersion.str(), &error)) {
            PrintError(std::cerr, "cannot write to standard output: " + error);
            return kExitCannotOpen;
        }
        return parsed.exitCode;
    }
    const CommandLine& commandLine = parsed.commandLine;
    switch (commandLine.mode) {
        case RunMode::Viewer:
            return RunViewer(commandLine.file.empty() ? nullptr : commandLine.file.c_str());
        case RunMode::Info:
            return RunInfoCommand(commandLine.file, std::cerr);
        case RunMode::Render:
            return RunRenderCommand(commandLine, std::cerr);
        case RunMode::View:
            return RunViewCommand(commandLine, std::cerr);
        case RunMode::Thumbnail:
            return RunThumbnailCommand(commandLine, std::cerr);
        case RunMode::Export:
            return RunExportCommand(commandLine, std::cerr);
        case RunMode::ExportPages:
            return RunExportPagesCommand(commandLine, std::cerr);
        case RunMode::ExportSounds:
            return RunExportSoundsCommand(commandLine, std::cerr);
    }
    return kExitBadArguments;
}
