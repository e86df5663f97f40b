// New files put over their destinations together: each renamed into its
// place, which replaces whatever name stood there (a symbolic link
// included: it goes, the file it names is untouched), never opening it.
// Where one cannot be put in place, those already put back are given
// back their old files, so that either every destination holds its new
// file or every one holds what it held before.
#pragma once

#include <span>
#include <string>

namespace file_output {

struct Placement {
    std::string temporary;    // the new file, under a name of its own in the destination's folder
    std::string destination;  // absent, a regular file or a symbolic link
};

// True when every new file is in its place; the files they replaced are
// then gone. False, with the reason in `error`, when one could not be put
// in place: every destination is then as it was and every new file under
// its temporary name again.
bool PutInPlace(std::span<const Placement> placements, std::string* error);

// Why the thing at `path` (as lstat sees it, not following a link) cannot
// be replaced by a new file: "it is a directory", "it is a named pipe
// (FIFO), not a regular file"... Empty when it is absent, a regular file
// or a symbolic link.
std::string WhyNotReplaceable(const std::string& path);

}  // namespace file_output
