/*
 * Opens a level document and hands it to a caller's function. A refusal from OpenLevelDocument is
 * printed and gives kExitCannotOpen. Any std::exception thrown while opening or inside the
 * callback becomes ReportOpeningFailure's exit code.
 */
#include "app/command_line/command_level.h"

#include <exception>

#include "app/command_line/exit_codes.h"
#include "app/command_line/opening_failure.h"
#include "document/open_level_document.h"
#include "text_output/program_message.h"

namespace command_line {

int WithCommandLevel(const std::string& path, std::ostream& err, const std::function<int(CommandLevel& level)>& use,
                     const document::DocumentOptions& options) {
    try {
        base::Result<CommandLevel> opened = document::OpenLevelDocument(path, options);
        if (!opened) {
            text_output::PrintError(err, opened.error());
            return kExitCannotOpen;
        }
        return use(*opened);
    } catch (const std::exception&) {
        return ReportOpeningFailure(path, err);
    }
}

}  // namespace command_line
