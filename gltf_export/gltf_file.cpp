#include "gltf_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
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

void PutWord(std::string& out, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(word >> (8 * i));
}

// A .glb: the 12-byte header, the JSON chunk (padded with spaces) and the
// binary chunk (padded with zeros), each chunk after its length and type.
bool WriteGlb(const std::string& path, std::string json, BinarySpool& bin, std::string* error) {
    json.append((4 - json.size() % 4) % 4, ' ');
    const std::uint64_t binPadding = (4 - bin.Size() % 4) % 4;
    const std::uint64_t total =
        12 + 8 + std::uint64_t{json.size()} + (bin.Size() == 0 ? 0 : 8 + bin.Size() + binPadding);
    if (total > 0xFFFFFFFFu) {
        *error = "the model is larger than a .glb holds (4 GiB)";
        return false;
    }
    std::string head = "glTF";
    PutWord(head, 2);
    PutWord(head, static_cast<std::uint32_t>(total));
    PutWord(head, static_cast<std::uint32_t>(json.size()));
    head += "JSON";
    file_output::ReplacingFile file(path);
    if (!file.Open(error) || !file.Write(head.data(), head.size(), error) ||
        !file.Write(json.data(), json.size(), error))
        return false;
    if (bin.Size() > 0) {
        std::string binHead;
        PutWord(binHead, static_cast<std::uint32_t>(bin.Size() + binPadding));
        binHead += std::string("BIN\0", 4);
        const char zeros[4] = {};
        if (!file.Write(binHead.data(), binHead.size(), error) || !bin.CopyTo(file, error) ||
            !file.Write(zeros, static_cast<std::size_t>(binPadding), error))
            return false;
    }
    return file.Commit(error);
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

bool WriteGltfFile(tinygltf::Model& model, BinarySpool& bin, const std::string& path, std::string* error) {
    const bool sideFiles = WritesSideFiles(path);
    SideFiles side{std::filesystem::path(path).parent_path(), {}};
    std::string json;
    {
        std::ostringstream out;
        tinygltf::TinyGLTF writer;
        if (sideFiles) writer.SetImageWriter(WriteImageBeside, &side);
        if (!writer.WriteGltfSceneToStream(&model, out, sideFiles, false) || !side.error.empty()) {
            *error = side.error.empty() ? "the model could not be written" : side.error;
            return false;
        }
        json = std::move(out).str();
    }
    // A buffer of no bytes is not allowed: a model without geometry has none.
    if (bin.Size() > 0) {
        nlohmann::json entry{{"byteLength", bin.Size()}};
        if (sideFiles) {
            const std::string binName = SideFileStem(path) + ".bin";
            file_output::ReplacingFile binFile((side.folder / binName).string());
            std::string binError;
            if (!binFile.Open(&binError) || !bin.CopyTo(binFile, &binError) || !binFile.Commit(&binError)) {
                *error = "cannot write \"" + binName + "\": " + binError;
                return false;
            }
            entry["uri"] = binName;
        }
        // The document is an object holding the asset at least: the buffer
        // joins it as its last member, so that megabytes of JSON are not
        // parsed and written again.
        const std::size_t end = json.rfind('}');
        if (end == std::string::npos) {
            *error = "the model could not be written";
            return false;
        }
        json.insert(end, ",\"buffers\":[" + entry.dump() + "]");
    }
    if (!sideFiles) return WriteGlb(path, std::move(json), bin, error);
    return file_output::WriteWholeFile(path, Bytes(json), error);
}

}  // namespace gltf_export
