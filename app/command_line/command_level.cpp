#include "app/command_line/command_level.h"

#include <exception>

#include "app/command_line/exit_codes.h"
#include "app/command_line/opening_failure.h"
#include "level/read_level_file.h"
#include "text_output/program_message.h"

namespace command_line {

bool ReadCommandLevel(const std::string& path, trLevel* level, ProblemList* problems, std::ostream& err) {
    std::string error;
    if (ReadLevelFile(path, level, problems, &error)) return true;
    text_output::PrintError(err, error);
    return false;
}

int WithCommandLevel(const std::string& path, std::ostream& err,
                     const std::function<int(std::unique_ptr<trLevel>& level, ProblemList& problems)>& use) {
    try {
        auto level = std::make_unique<trLevel>();
        ProblemList problems;
        if (!ReadCommandLevel(path, level.get(), &problems, err)) return kExitCannotOpen;
        return use(level, problems);
    } catch (const std::exception&) {
        return ReportOpeningFailure(path, err);
    }
}

}  // namespace command_line
