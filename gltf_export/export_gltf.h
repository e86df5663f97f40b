// The whole export of a level or one of its objects to a glTF file: the
// model made and written, its binary buffer going to a file as it is made
// (the output's own where it can be), never whole in memory (see
// BinarySpool).
#pragma once

#include <string>

#include "gltf_model.h"
#include "level/problem_list.h"
#include "level/tr_level.h"

namespace gltf_export {

// Writes `part` of `level` to `path`: a .glb, or a .gltf with its buffer
// and pages beside it (WritesSideFiles). What the level holds that the
// export leaves out is listed in `problems`; false with the reason in
// `error` when the model cannot be made or written.
bool ExportGltf(const trLevel& level, const ExportedPart& part, const std::string& path, ProblemList* problems,
                std::string* error);

}  // namespace gltf_export
