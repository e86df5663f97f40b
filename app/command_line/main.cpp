// Program entry of tr4scope: the viewer window, or one of the headless
// modes (--info, --list, --render, --view, --pick, --thumbnail, the exports) chosen on the
// command line.
#include <iostream>
#include <sstream>

#include "app/command_line/command_line_options.h"
#include "app/command_line/export_command.h"
#include "app/command_line/folder_export_command.h"
#include "app/command_line/info_command.h"
#include "app/command_line/list_command.h"
#include "app/command_line/pick_command.h"
#include "app/command_line/render_command.h"
#include "app/command_line/thumbnail_command.h"
#include "app/command_line/view_command.h"
#include "app/main_window/viewer.h"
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
    const command_line::CommandLine& commandLine = parsed.commandLine;
    switch (commandLine.mode) {
        case command_line::RunMode::Viewer:
            return RunViewer(commandLine.file.empty() ? nullptr : commandLine.file.c_str());
        case command_line::RunMode::Info:
            return command_line::RunInfoCommand(commandLine.file, std::cerr);
        case command_line::RunMode::Render:
            return command_line::RunRenderCommand(commandLine, std::cerr);
        case command_line::RunMode::View:
            return command_line::RunViewCommand(commandLine, std::cerr);
        case command_line::RunMode::Pick:
            return command_line::RunPickCommand(commandLine, std::cerr);
        case command_line::RunMode::Thumbnail:
            return command_line::RunThumbnailCommand(commandLine, std::cerr);
        case command_line::RunMode::Export:
            return command_line::RunExportCommand(commandLine, std::cerr);
        case command_line::RunMode::ExportPages:
            return command_line::RunExportPagesCommand(commandLine, std::cerr);
        case command_line::RunMode::ExportSounds:
            return command_line::RunExportSoundsCommand(commandLine, std::cerr);
        case command_line::RunMode::List:
            return command_line::RunListCommand(commandLine, std::cerr);
    }
    return command_line::kExitBadArguments;
}
