#include "app/command_line/info_command.h"

#include <exception>
#include <new>
#include <ostream>

#include "app/command_line/exit_codes.h"
#include "app/command_line/headless_level.h"
#include "app/command_line/level_info.h"

int RunInfoCommand(const std::string& path, std::ostream& out, std::ostream& err) {
    try {
        HeadlessLevel level;
        std::string error;
        if (!level.Open(path, &error)) {
            err << "tr4scope: " << error << '\n';
            return kExitCannotOpen;
        }
        const LevelInfo info = CollectLevelInfo(level);
        for (const std::string& problem : info.problems) {
            err << "tr4scope: warning: " << problem << '\n';
        }
        out << FormatInfoJson(info) << '\n';
        return kExitSuccess;
    } catch (const std::bad_alloc&) {
        err << "tr4scope: Cannot open \"" << path << "\": it claims more memory than is available.\n";
        return kExitCannotOpen;
    } catch (const std::exception& error) {
        err << "tr4scope: Cannot open \"" << path << "\": " << error.what() << '\n';
        return kExitCannotOpen;
    }
}
