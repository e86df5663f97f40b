#include "export_gltf.h"

#include <filesystem>

#include "binary_spool.h"
#include "gltf_file.h"

namespace gltf_export {

bool ExportGltf(const trLevel& level, const ExportedPart& part, const std::string& path, ProblemList* problems,
                std::string* error) {
    BinarySpool spool;
    if (!spool.Open(std::filesystem::path(path).parent_path().string(), error)) return false;
    tinygltf::Model model;
    const std::string stem = WritesSideFiles(path) ? SideFileStem(path) : "";
    return BuildGltfModel(level, part, stem, spool, &model, problems, error) &&
           WriteGltfFile(model, spool, path, error);
}

}  // namespace gltf_export
