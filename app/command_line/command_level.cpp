#include "app/command_line/command_level.h"

#include "app/text_output/program_message.h"
#include "level/read_level_file.h"

namespace command_line {

bool ReadCommandLevel(const std::string& path, trLevel* level, ProblemList* problems, std::ostream& err) {
    std::string error;
    if (ReadLevelFile(path, level, problems, &error)) return true;
    text_output::PrintError(err, error);
    return false;
}

}  // namespace command_line
