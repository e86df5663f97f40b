#include "gltf_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <vector>

#include "file_output/replacing_file.h"

namespace gltf_export {

namespace {

struct SideFiles {
    std::filesystem::path folder;
    std::string error;
};

// tinygltf hands each image with a uri to this: its PNG bytes are in the
// image, written beside the model.
bool WriteImageBeside(const std::string*, const std::string* filename, const tinygltf::Image* image, bool,
                      std::string* uri, void* data) {
    auto* side = static_cast<SideFiles*>(data);
    std::string error;
    const std::vector<std::uint8_t> bytes(image->image.begin(), image->image.end());
    if (!file_output::WriteWholeFile((side->folder / *filename).string(), bytes, &error)) {
        if (side->error.empty()) side->error = "cannot write \"" + *filename + "\": " + error;
        return false;
    }
    *uri = *filename;
    return true;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

bool WritesSideFiles(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".gltf";
}

std::string SideFileStem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

bool WriteGltfFile(tinygltf::Model& model, const std::string& path, std::string* error) {
    // A buffer of no bytes is not allowed: a model without geometry has none.
    if (!model.buffers.empty() && model.buffers[0].data.empty()) model.buffers.clear();
    tinygltf::TinyGLTF writer;
    std::ostringstream out;
    if (!WritesSideFiles(path)) {
        if (!writer.WriteGltfSceneToStream(&model, out, false, true)) {
            *error = "the model could not be written";
            return false;
        }
        return file_output::WriteWholeFile(path, Bytes(out.str()), error);
    }

    SideFiles side{std::filesystem::path(path).parent_path(), {}};
    writer.SetImageWriter(WriteImageBeside, &side);
    if (!writer.WriteGltfSceneToStream(&model, out, true, false) || !side.error.empty()) {
        *error = side.error.empty() ? "the model could not be written" : side.error;
        return false;
    }
    // The stream writer embeds the buffer; a .gltf names it beside instead.
    nlohmann::json document = nlohmann::json::parse(out.str());
    if (!model.buffers.empty()) {
        const std::string binName = SideFileStem(path) + ".bin";
        const std::vector<std::uint8_t> bin(model.buffers[0].data.begin(), model.buffers[0].data.end());
        std::string binError;
        if (!file_output::WriteWholeFile((side.folder / binName).string(), bin, &binError)) {
            *error = "cannot write \"" + binName + "\": " + binError;
            return false;
        }
        document["buffers"][0]["uri"] = binName;
    }
    return file_output::WriteWholeFile(path, Bytes(document.dump(2)), error);
}

}  // namespace gltf_export
