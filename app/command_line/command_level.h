// The level a command reads, as a document (document/level_document.h):
// the file read once, with what reading found, and the world decoded from
// it on first use.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "document/level_document.h"

namespace command_line {

using CommandLevel = std::shared_ptr<const document::LevelDocument>;

// Opens the level at `path` and hands it to `use`, which may let it go
// early; the exit code is `use`'s, or that of a file that cannot be opened
// or is no level (said on `err`), or of the opening failure when opening
// or `use` throws (out of memory, a claim too large).
int WithCommandLevel(const std::string& path, std::ostream& err, const std::function<int(CommandLevel& level)>& use,
                     const document::DocumentOptions& options = {});

}  // namespace command_line
