// Exit codes of tr4scope.
#pragma once

namespace command_line {

constexpr int kExitSuccess = 0;
// The level cannot be opened, or the picture or report cannot be made or
// written.
constexpr int kExitCannotOpen = 1;
// Bad arguments (an output that is the level itself among them), or an
// object index outside the level.
constexpr int kExitBadArguments = 2;

}  // namespace command_line
