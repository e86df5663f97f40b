// The names of the new files a writer makes beside its destination before
// they are put in place: short and hidden, their length never depending
// on the destination's name.
#pragma once

#include <string>

namespace file_output {

// The folder a file lies in, as a path that can be joined with a name.
std::string FolderOf(const std::string& path);

// A name of the form "<folder>/.tr4scope-XXXXXXXX", drawn at random: the
// caller tries another when it is taken.
std::string HiddenNameIn(const std::string& folder);

}  // namespace file_output
