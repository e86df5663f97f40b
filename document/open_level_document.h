// Opening a level file as a document: the one read every view of ours and
// the object panel start from.
#pragma once

#include <memory>
#include <string>

#include "base/result.h"
#include "document/level_document.h"

namespace document {

// Reads the level at `path` into a new document; a damaged level opens,
// with what reading found in its problems. Fails, with the reason naming
// the file, when it cannot be opened, is no level, changed while it was
// read, or claims more memory than can be had.
base::Result<std::shared_ptr<const LevelDocument>> OpenLevelDocument(const std::string& path,
                                                                     const DocumentOptions& options = {});

}  // namespace document
