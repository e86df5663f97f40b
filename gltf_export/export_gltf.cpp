#include "export_gltf.h"

#include "binary_spool.h"
#include "gltf_file.h"

namespace gltf_export {

bool ExportGltf(const trLevel& level, const ExportedPart& part, const std::string& path, ProblemList* problems,
                std::string* error) {
    const std::string stem = WritesSideFiles(path) ? SideFileStem(path) : "";
    // The buffer is written into the file it ends in.
    BinarySpool spool;
    if (!spool.OpenFor(BufferFilePath(path), error)) return false;
    tinygltf::Model model;
    return BuildGltfModel(level, part, stem, spool, &model, problems, error) &&
           WriteGltfFile(model, spool, path, error);
}

}  // namespace gltf_export
