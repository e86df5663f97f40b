// Exit codes of tr4scope.
#pragma once

constexpr int kExitSuccess = 0;
// The level cannot be opened, or the picture cannot be made or written.
constexpr int kExitCannotOpen = 1;
// Bad arguments, or an object index outside the level.
constexpr int kExitBadArguments = 2;
