/*
 * Runs --thumbnail: checks for exactly two names and a side within range, draws a square top-down
 * picture of the level, and writes it as a PNG that keeps its alpha, so the area around the level
 * stays transparent. Problems found while drawing are printed as warnings even when drawing then
 * fails. Any standard exception thrown while drawing or writing is reported as a failure to open
 * the level.
 */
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

void DeclareThumbnailOptions(OptionParser& parser) {
    parser.CommandAlone(
        "draw a square PNG of the level INPUT from above, transparent around it, into OUTPUT.png (its rooms, or "
        "without rooms its moveable with the most faces)");
    parser.Value("-s", "SIZE",
                 "the picture's side in pixels, " + std::to_string(kSmallestThumbnail) + " to " +
                     std::to_string(kLargestThumbnail) + " (default " + std::to_string(kDefaultThumbnail) + ")");
}

base::Result<ThumbnailOptions> CheckThumbnailOptions(const OptionParser& parser) {
    using Checked = base::Result<ThumbnailOptions>;
    const std::vector<std::string>& names = parser.Names();
    // Zero or three names read as "got 0 names" or "got 3 names", and one name as "got one name".
    if (names.size() != 2)
        return Checked::Failure(
            "--thumbnail needs INPUT and OUTPUT.png, got " +
            (names.size() == 1 ? std::string("one name") : std::to_string(names.size()) + " names"));
    // Without -s the default of 256 is taken, which lies in range; -s 64 or -s 2000 is refused,
    // quoting the text given.
    const base::Result<std::int64_t> side = parser.WholeNumber("-s", kDefaultThumbnail);
    if (!side || *side < kSmallestThumbnail || *side > kLargestThumbnail)
        return Checked::Failure("-s needs a whole number of pixels from " + std::to_string(kSmallestThumbnail) +
                                " to " + std::to_string(kLargestThumbnail) + ", got \"" + parser.Text("-s") + "\"");
    // The cast to int cannot lose anything, since the side was checked to lie between 128 and
    // 1024.
    return ThumbnailOptions{names[0], names[1], static_cast<int>(*side)};
}

int RunThumbnailCommand(const ThumbnailOptions& options, std::ostream& err) {
    // Checked before anything is read: the picture would replace the level.
    if (RefuseOutputThatIsTheLevel(options.file, options.outPath, "OUTPUT", "thumbnail", err)) return kExitBadArguments;
    // Mesa's software renderer rasterizes on one thread: a thumbnailer
    // runs beside others, and with threads of its own the renderer holds
    // several frames of binned triangles at once (on the large level a
    // third more memory, no faster). A value the user set stays.
    setenv("LP_NUM_THREADS", "0", 0);
    try {
        thumbnail::Thumbnail thumbnail;
        std::vector<std::string> problems;
        std::string error;
        const bool drawn = thumbnail::DrawThumbnail(options.file, options.side, &thumbnail, &problems, &error);
        for (const std::string& problem : problems) text_output::PrintWarning(err, problem);
        if (!drawn) {
            text_output::PrintError(err, error);
            return kExitCannotOpen;
        }
        // Alpha is kept, unlike in --render, so pixels outside the level stay transparent.
        if (!file_output::WritePng(options.outPath, thumbnail.side, thumbnail.side, thumbnail.pixels,
                                   file_output::PngAlpha::Kept, &error)) {
            text_output::PrintError(err, "cannot make \"" + options.outPath + "\": " + error);
            return kExitCannotOpen;
        }
        return kExitSuccess;
    } catch (const std::exception&) {
        return ReportOpeningFailure(options.file, err);
    }
}

}  // namespace command_line
