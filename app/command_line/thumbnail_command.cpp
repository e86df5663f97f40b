#include "app/command_line/thumbnail_command.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line/exit_codes.h"
#include "app/command_line/opening_failure.h"
#include "app/command_line/output_is_the_level.h"
#include "file_output/png_file.h"
#include "text_output/program_message.h"
#include "thumbnail/thumbnail_drawing.h"

namespace command_line {

int RunThumbnailCommand(const CommandLine& commandLine, std::ostream& err) {
    // Checked before anything is read: the picture would replace the level.
    if (RefuseOutputThatIsTheLevel(commandLine.file, commandLine.outPath, "OUTPUT", "thumbnail", err))
        return kExitBadArguments;
    // Mesa's software renderer rasterizes on one thread: a thumbnailer
    // runs beside others, and with threads of its own the renderer holds
    // several frames of binned triangles at once (on the large level a
    // third more memory, no faster). A value the user set stays.
    setenv("LP_NUM_THREADS", "0", 0);
    try {
        thumbnail::Thumbnail thumbnail;
        std::vector<std::string> problems;
        std::string error;
        const bool drawn =
            thumbnail::DrawThumbnail(commandLine.file, commandLine.thumbnailSide, &thumbnail, &problems, &error);
        for (const std::string& problem : problems) text_output::PrintWarning(err, problem);
        if (!drawn) {
            text_output::PrintError(err, error);
            return kExitCannotOpen;
        }
        if (!file_output::WritePng(commandLine.outPath, thumbnail.side, thumbnail.side, thumbnail.pixels,
                                   file_output::PngAlpha::Kept, &error)) {
            text_output::PrintError(err, "cannot make \"" + commandLine.outPath + "\": " + error);
            return kExitCannotOpen;
        }
        return kExitSuccess;
    } catch (const std::exception&) {
        return ReportOpeningFailure(commandLine.file, err);
    }
}

}  // namespace command_line
