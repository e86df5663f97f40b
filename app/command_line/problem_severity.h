// How much a problem found in a level matters to its author, for --check:
// an error where a reference is broken, data is lost or a count is past
// what the level can hold; a warning where something is odd but harmless
// (an unknown trigger kind shown by number, a limit of this viewer's own,
// bytes left over).
#pragma once

#include <string_view>

namespace command_line {

enum class Severity { Warning, Error };

// The severity of a problem line as ProblemList::Lines() gives it (its
// kind's words first); a line of a kind not known to be harmless is an
// error.
Severity SeverityOf(std::string_view problemLine);

}  // namespace command_line
