#pragma once
// Refusal of an output file that is the level being read (by name, symbolic
// or hard link): writing it would replace the level.
#include <ostream>
#include <string>

namespace command_line {

// True, with a message on `err` naming `outputName` (the option or
// argument that gave it), when `outPath` is the level `levelPath`.
bool RefuseOutputThatIsTheLevel(const std::string& levelPath, const std::string& outPath, const std::string& outputName,
                                const std::string& what, std::ostream& err);

}  // namespace command_line
