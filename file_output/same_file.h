// Whether two paths name the same file: through the same name, a symbolic
// link or a hard link, which only the device and inode numbers tell.
#pragma once

#include <string>

namespace file_output {

// True when both exist and are one file. A path that does not exist (an
// output not yet written) is never the same as another.
bool IsSameFile(const std::string& first, const std::string& second);

}  // namespace file_output
