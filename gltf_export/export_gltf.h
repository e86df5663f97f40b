// The whole export of a level or one of its objects to a glTF file: the
// model made and written, its binary buffer going to a file as it is made
// (the output's own where it can be), never whole in memory (see
// BinarySpool); every file it writes put in place together, once all
// are whole, or none (see file_output::OutputFiles).
#pragma once

#include <string>
#include <vector>

#include "export_stages.h"
#include "gltf_model.h"
#include "level/problem_list.h"
#include "level/tr_level.h"

namespace gltf_export {

struct ExportOptions {
    // The files being read (the level): no file the export writes may be
    // one of them.
    std::vector<std::string> inputs;
    // Told each stage and how far it is; may cancel. May be empty.
    ExportProgress progress;
    // The part's world when it is decoded already (a level document's, for
    // ExportedPart::Kind::Level): exported as it stands, not decoded again.
    // Null: decoded from the level.
    const world::World* decoded = nullptr;
    // The names of items' and moveables' types; null: the built-in names.
    const world::ObjectTypeNames* names = nullptr;
};

struct ExportResult {
    enum class End {
        kWritten,
        kRefused,    // a file it would write is an input: nothing was written
        kFailed,     // nothing was put in place; `error` says why
        kCancelled,  // nothing was put in place
    };
    End end = End::kFailed;
    std::string error;
};

// Writes `part` of `level` to `path`: a .glb, or a .gltf with its buffer
// and pages beside it (WritesSideFiles). Every file it writes is checked
// before it is written: one that is an input is refused, and one that
// exists and is not a regular file (a directory, a device, a named pipe)
// fails the export; a symbolic link in an output's place is replaced, not
// followed. What the level holds that the export leaves out is listed in
// `problems`. Running out of memory fails the export, naming the stage.
ExportResult ExportGltf(const trLevel& level, const world::LevelPart& part, const std::string& path,
                        const ExportOptions& options, ProblemList& problems);

}  // namespace gltf_export
