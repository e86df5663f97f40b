/*
 * Refuses an output path that names the same file as the level being read, and says why on err. A
 * caller that gets true writes nothing.
 */
#include "app/command_line/output_is_the_level.h"

#include "file_output/same_file.h"
#include "text_output/program_message.h"

namespace command_line {

bool RefuseOutputThatIsTheLevel(const std::string& levelPath, const std::string& outPath, const std::string& outputName,
                                const std::string& what, std::ostream& err) {
    if (!file_output::IsSameFile(levelPath, outPath)) return false;
    text_output::PrintError(err, outputName + " \"" + outPath + "\" is the level being read (\"" + levelPath +
                                     "\"): the " + what + " would replace it; choose another file");
    return true;
}

}  // namespace command_line
